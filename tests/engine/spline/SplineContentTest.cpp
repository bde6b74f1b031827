/*
 * Loads a track and a vehicle from scene text and checks the spline components that come out, or
 * the errors when a field is bad. The fixture registers the spline components and builds a loader
 * on an empty memory source; the scene text is passed in directly. No frame is stepped, so the
 * vehicle's pose comes from loading alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VecNear.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MemorySource.h"
#include "engine/core/Scene.h"
#include "engine/spline/RegisterSpline.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace {

using engine::SplineComputer;
using engine::SplineFollower;

// A track and a vehicle as a level file writes them.
class SplineContentTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the registry and the store must
    // stay above the loader, which is built from both.
    SplineContentTest()
        : store(std::make_unique<engine::MemorySource>()), loader(Registered(registry), store) {}

    // Returns the registry it was given, so that registration can happen inside the initialiser
    // list, before the loader receives it.
    static engine::ComponentRegistry& Registered(engine::ComponentRegistry& r) {
        engine::RegisterSplineComponents(r);
        return r;
    }
    // Both arguments are JSON fields pasted after a comma, so neither may be empty: the trailing
    // comma would make the text invalid.
    engine::SceneLoadResult Load(const std::string& track, const std::string& vehicle) {
        std::string text = R"({"objects": [
            {"name": "Track", "components": [{"type": "SplineComputer", )" +
                           track + R"(}]},
            {"name": "Vehicle", "components": [{"type": "SplineFollower", )" +
                           vehicle + R"(}]}
        ]})";
        return loader.LoadSceneText(scene, text, "scenes/Test.json");
    }

    engine::ComponentRegistry registry;
    engine::AssetStore store;
    engine::ContentLoader loader;
    engine::Scene scene;
};

TEST_F(SplineContentTest, TrackAndFollowerLoadAndTheVehicleStartsInPlace) {
    auto result = Load(R"("points": [[0, 0, 0], [10, 0, 0], [20, 0, 0]],
                          "normals": [[0, 1, 0], [0, 1, -1], [0, 1, 0]], "sizes": [1, 2, 1])",
                       R"("spline": "Track", "follow": true, "followSpeed": 4,
                          "motionOffset": [0, 0.5], "position": 0.25)");
    ASSERT_TRUE(result.Ok()) << result.errors.ToString();
    auto* track = result.roots[0]->GetComponent<SplineComputer>();
    auto* follower = result.roots[1]->GetComponent<SplineFollower>();
    ASSERT_EQ(track->Points().size(), 3u);
    // The normal is kept as written, with a length of about 1.41; it is not normalised on loading.
    EXPECT_EQ(track->Points()[1].normal, glm::vec3(0, 1, -1));
    EXPECT_EQ(track->Points()[1].size, 2.0f);
    EXPECT_EQ(follower->Spline(), track);
    EXPECT_TRUE(follower->follow);
    EXPECT_EQ(follower->followSpeed, 4.0f);
    EXPECT_EQ(follower->Percent(), 0.25) << "a linked spline keeps the loaded position";
    // Already on the track before the first frame, lifted along the banked normal there.
    const engine::SplineSample at = track->Spline().Evaluate(0.25);
    // The track is 20 long, so a quarter of the way is x = 5, halfway between the first two
    // points.
    EXPECT_TRUE(VecNear(at.position, {5, 0, 0}, 1e-4f));
    EXPECT_TRUE(VecNear(follower->transform().Position(), at.position + 0.5f * at.normal, 1e-4f));
    // The sample lies between an upright normal and one tilted toward -Z. A plain blend gives (0,
    // 1, -0.5), or about (0, 0.89, -0.45) at unit length; the bounds are loose enough not to fix
    // the exact blend.
    EXPECT_GT(at.normal.y, 0.8f);
    EXPECT_LT(at.normal.z, -0.1f);
}

TEST_F(SplineContentTest, BadFieldsAreErrorsNamingTheField) {
    struct Case {
        const char* track;
        const char* vehicle;
        const char* field;
    };
    // In turn: one normal for two points, a normal of zero length, three sizes for two points, and
    // a position beyond the end, which is 1.
    for (const Case& c : {
             Case{R"("points": [[0, 0, 0], [1, 0, 0]], "normals": [[0, 1, 0]])", "", "normals"},
             Case{R"("points": [[0, 0, 0], [1, 0, 0]], "normals": [[0, 1, 0], [0, 0, 0]])", "",
                  "normals"},
             Case{R"("points": [[0, 0, 0], [1, 0, 0]], "sizes": [1, 2, 3])", "", "sizes"},
             Case{R"("points": [[0, 0, 0], [1, 0, 0]])", R"("position": 1.5)", "position"},
         }) {
        SCOPED_TRACE(c.field);
        // A fresh scene for each case, so that objects named "Track" from earlier cases cannot mix
        // with this one.
        engine::Scene fresh;
        // Unlike Load, this adds the comma only when the vehicle has fields, since three of the
        // cases leave them empty.
        std::string text = std::string(R"({"objects": [
            {"name": "Track", "components": [{"type": "SplineComputer", )") +
                           c.track + R"(}]},
            {"name": "Vehicle", "components": [{"type": "SplineFollower" )" +
                           (std::string(c.vehicle).empty() ? "" : std::string(", ") + c.vehicle) +
                           R"(}]}]})";
        auto result = loader.LoadSceneText(fresh, text, "scenes/Test.json");
        // Exactly one error: a bad field must not set off others, and the list is indexed next.
        ASSERT_EQ(result.errors.Count(), 1u) << result.errors.ToString();
        const engine::ContentError& e = result.errors.List()[0];
        EXPECT_EQ(e.file, "scenes/Test.json");
        // A search rather than an exact match, so the field may be reported with a longer path
        // around its name.
        EXPECT_NE(e.field.find(c.field), std::string::npos) << e.ToString();
        EXPECT_FALSE(e.object.empty());
    }
}

}  // namespace
