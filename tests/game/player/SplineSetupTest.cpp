/*
 * Checks how SPoint markers found under a level become the points of a spline, where the stop-fire
 * marker then ends up, and which renderers an SPoint switches off. EditorLevel builds the level in
 * code; a test adds markers to it, then runs the build through ApplyEditorSwitch or directly
 * through SplineSetup::Build. Both return the number of points built, with 0 meaning that the
 * spline and the stop-fire marker were left as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "game/player/SPoint.h"
#include "game/player/SplineSetup.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using game::SplineSetup;
using game::SPoint;

// A level as the editor holds it: a track object carrying the spline and its setup, a
// stop-fire marker, and SPoint markers beside the track (one nested, one inactive).
struct EditorLevel {
    // Must stay the first member: the references and pointers below are initialised from it in
    // declaration order.
    Scene scene;
    GameObject& root = scene.CreateObject("Level");
    GameObject& track = scene.CreateObject("Track", &root.transform());
    GameObject& stopFiring = scene.CreateObject("StopFiring", &root.transform());
    engine::SplineComputer* spline = track.AddComponent<engine::SplineComputer>();
    SplineSetup* setup = track.AddComponent<SplineSetup>();

    EditorLevel() { setup->stopFiring = stopFiring.transform(); }

    GameObject& AddMarker(glm::vec3 at, Transform* parent = nullptr) {
        GameObject& marker = scene.CreateObject("P", parent ? parent : &root.transform());
        marker.AddComponent<SPoint>();
        marker.transform().SetPosition(at);
        return marker;
    }
};

TEST(SplineSetup, BuildsTheTrackFromTheMarkersAndPlacesTheStopFireMarker) {
    EditorLevel level;
    level.AddMarker({0, 0, 0});
    GameObject& group = level.scene.CreateObject("Group", &level.root.transform());
    // The group was created between the first marker and the later ones, so the expected order 0,
    // 10, 20, 30 is that of the hierarchy read depth first.
    level.AddMarker({10, 0, 0}, &group.transform());
    level.AddMarker({99, 9, 9}).SetActive(false);  // inactive markers are not track points
    level.AddMarker({20, 0, 0});
    level.AddMarker({30, 0, 0});

    level.setup->buildSpline = true;
    EXPECT_EQ(level.setup->ApplyEditorSwitch(), 4);
    EXPECT_FALSE(level.setup->buildSpline);  // a one-shot switch

    const auto& points = level.spline->Points();
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].position, glm::vec3(10.0f * i, 0, 0)) << i;
        EXPECT_EQ(points[i].normal, glm::vec3(0, 1, 0));
        EXPECT_EQ(points[i].size, 1.0f);
    }
    // Marker n-3 (the second of four), moved back 3.5 along x.
    EXPECT_EQ(level.stopFiring.transform().Position(), glm::vec3(6.5f, 0, 0));

    // With the switch off nothing is rebuilt.
    level.AddMarker({40, 0, 0});
    // The first call cleared buildSpline, so the fifth marker is not picked up and the spline
    // keeps its four points.
    EXPECT_EQ(level.setup->ApplyEditorSwitch(), 0);
    EXPECT_EQ(level.spline->Points().size(), 4u);
}

TEST(SplineSetup, TooFewMarkersChangeNothingAndSayWhy) {
    EditorLevel level;
    level.spline->SetPoints(std::vector<glm::vec3>{{0, 0, 0}, {5, 0, 0}});
    // A position away from the origin, so that a move by the refused build would show.
    level.stopFiring.transform().SetPosition({1, 2, 3});
    level.AddMarker({0, 0, 0});
    level.AddMarker({10, 0, 0});

    engine::LogCapture log;
    EXPECT_EQ(
        SplineSetup::Build(level.root.transform(), *level.spline, level.setup->stopFiring.Get()),
        0);
    EXPECT_TRUE(log.Contains("'Level'"));
    EXPECT_TRUE(log.Contains("found 2"));
    EXPECT_EQ(level.spline->Points().size(), 2u);
    EXPECT_EQ(level.stopFiring.transform().Position(), glm::vec3(1, 2, 3));
}

TEST(SPoint, HidesItsOwnVisualAndItsFirstChildsAtCreation) {
    Scene scene;
    GameObject& marker = scene.CreateObject("P");
    auto* own = marker.AddComponent<engine::MeshRenderer>();
    auto* first =
        scene.CreateObject("Flag", &marker.transform()).AddComponent<engine::MeshRenderer>();
    auto* second =
        scene.CreateObject("Pole", &marker.transform()).AddComponent<engine::MeshRenderer>();
    // Added last because the hiding happens at creation: the renderers and the children must
    // already be there.
    marker.AddComponent<SPoint>();
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(second->IsEnabled());

    // A bare marker with no visuals at all is fine too.
    EXPECT_NE(scene.CreateObject("Bare").AddComponent<SPoint>(), nullptr);
}

}  // namespace
