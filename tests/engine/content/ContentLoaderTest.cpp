/*
 * Checks what a successful load builds: field values, object keys, hierarchy, links, handlers and
 * shared assets. A test usually writes a scene as JSON text, loads it through the fixture and
 * inspects the returned roots, which come in file order. Journal lines show when hooks ran, which
 * matters because links must be in place before a component wakes. One test reads the content
 * folder on disk instead, and the last checks the path rule without a loader.
 */
#include "ContentTestKit.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/content/DirectorySource.h"
#include "engine/core/Layers.h"
#include "support/TestScene.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

// Compares each axis with a tolerance of 1e-4, for vectors that have been through a rotation and
// so carry rounding error.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class ContentLoaderTest : public ContentFixture {};

TEST_F(ContentLoaderTest, EveryFieldKindLoads) {
    auto roots = LoadOk(R"({"objects": [{
        "name": "Thing",
        "components": [
          {"type": "Probe", "flag": true, "count": -7, "speed": 2.5, "precise": 0.125,
           "label": "hi", "size": [1, 2], "offset": [1, 2, 3], "color": "#FF000080",
           "turn": [0, 90, 0], "weights": [0.5, 1], "ids": [3, 4],
           "points": [[1, 2, 3], [4, 5, 6]], "names": ["a", "b"],
           "mask": ["Obstacle", "Ground"], "heading": "West"},
          {"type": "Probe", "heading": 2, "color": [0.1, 0.2, 0.3, 0.4], "label": null}
        ]}]})");
    ASSERT_EQ(roots.size(), 1u);
    const auto& comps = roots[0]->Components();
    ASSERT_EQ(comps.size(), 2u);

    // The cast is unchecked. It holds because both entries in the scene are of type Probe and the
    // size was asserted above.
    const auto& a = static_cast<const Probe&>(*comps[0]);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, -7);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_DOUBLE_EQ(a.precise, 0.125);
    EXPECT_EQ(a.label, "hi");
    EXPECT_EQ(a.size, glm::vec2(1, 2));
    EXPECT_EQ(a.offset, glm::vec3(1, 2, 3));
    // The last pair of hex digits is alpha: 80 in hex is 128.
    EXPECT_EQ(a.color, engine::Color32(255, 0, 0, 128));
    EXPECT_TRUE(Near(a.turn * engine::kForward, engine::kRight));  // yawed 90: looks along +X
    EXPECT_THAT(a.weights, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(a.ids, ElementsAre(3, 4));
    EXPECT_THAT(a.points, ElementsAre(glm::vec3(1, 2, 3), glm::vec3(4, 5, 6)));
    EXPECT_THAT(a.names, ElementsAre("a", "b"));
    EXPECT_EQ(a.mask.bits, engine::LayerMask::Of({kObstacleLayer, kGroundLayer}).bits);
    // West has the value 7 rather than 3, so the name must be looked up in the EnumInfo entries
    // and not taken as a position.
    EXPECT_EQ(a.heading, Heading::West);

    // A number names an enum value too; null and absent keys keep the class defaults.
    const auto& b = static_cast<const Probe&>(*comps[1]);
    // The 2 in the file is the enum's value, which belongs to South.
    EXPECT_EQ(b.heading, Heading::South);
    EXPECT_EQ(b.color, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(b.label, "default");
    EXPECT_FLOAT_EQ(b.speed, 1.0f);
    EXPECT_TRUE(b.weights.empty());
}

TEST_F(ContentLoaderTest, ObjectKeysSetNameTagLayerTransformAndActivity) {
    auto roots = LoadOk(R"({"objects": [
        {"name": "Wall", "tag": "Brick", "layer": "Obstacle", "position": [1, 2, 3],
         "rotation": [0, 90, 0], "scale": 2, "components": [{"type": "Marker"}],
         "children": [{"name": "Top", "position": [0, 1, 0], "scale": [1, 2, 3],
                       "components": [{"type": "Marker"}]}]},
        {"name": "Parked", "active": false, "components": [{"type": "Marker"}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    GameObject& wall = *roots[0];
    EXPECT_EQ(wall.Tag(), kBrickTag);
    EXPECT_EQ(wall.Layer(), kObstacleLayer);
    // A single number scales all three axes, so 2 becomes (2, 2, 2).
    EXPECT_EQ(wall.transform().LocalScale(), glm::vec3(2.0f));
    // Wall's yaw turns about Y and leaves Top's straight-up offset alone, so the world height
    // checked below is 2 + 2 * 1 = 4.
    Transform& top = *wall.transform().GetChild(0);
    EXPECT_EQ(top.LocalScale(), glm::vec3(1, 2, 3));
    // Local (0,1,0) under a parent at (1,2,3) scaled by 2.
    EXPECT_TRUE(Near(top.Position(), glm::vec3(1, 4, 3)));
    // Tag and layer are not inherited: Wall has Brick and Obstacle, but Top names neither and gets
    // the defaults.
    EXPECT_EQ(top.gameObject().Tag(), engine::Tags::kUntagged);
    EXPECT_EQ(top.gameObject().Layer(), engine::Layers::kDefault);

    // The inactive root is built but does not wake until it is activated.
    EXPECT_FALSE(roots[1]->ActiveSelf());
    EXPECT_THAT(JournalLines(),
                ElementsAre("Awake Wall", "Enable Wall", "Awake Top", "Enable Top"));
    roots[1]->SetActive(true);
    EXPECT_EQ(JournalLines().back(), "Enable Parked");
}

TEST_F(ContentLoaderTest, ChildOrderIsKeptAndObjectsWakeInHierarchyOrder) {
    // The children are deliberately out of alphabetical order, so sorting them anywhere on the way
    // would show.
    auto roots = LoadOk(R"({"objects": [{"name": "Root", "components": [{"type": "Marker"}],
        "children": [
          {"name": "C", "components": [{"type": "Marker"}],
           "children": [{"name": "C1", "components": [{"type": "Marker"}]}]},
          {"name": "A", "components": [{"type": "Marker"}]},
          {"name": "B", "components": [{"type": "Marker"}]}
        ]}]})");
    Transform& root = roots[0]->transform();
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.GetChild(0)->gameObject().Name(), "C");
    EXPECT_EQ(root.GetChild(1)->gameObject().Name(), "A");
    EXPECT_EQ(root.GetChild(2)->gameObject().Name(), "B");

    // Keeps only the Awake lines, since each Marker also logs an Enable line; substr(6) drops
    // "Awake " and leaves the name.
    std::vector<std::string> awakes;
    for (const auto& line : JournalLines()) {
        if (line.rfind("Awake ", 0) == 0)
            awakes.push_back(line.substr(6));
    }
    // C1 comes before A because a child's whole subtree wakes before its next sibling.
    EXPECT_THAT(awakes, ElementsAre("Root", "C", "C1", "A", "B"));
}

TEST_F(ContentLoaderTest, LinksResolveByPathBeforeAwakeIncludingForwardOnes) {
    // The linker comes first in the file and links to objects built after it.
    auto roots = LoadOk(R"({"objects": [
        {"name": "Rig", "components": [{"type": "Linker", "object": "Rig/Cannon/Muzzle",
            "anchor": "Rig", "counter": "Score", "path": ["Rig/Cannon", "Score", "Rig"]}],
         "children": [{"name": "Cannon", "children": [{"name": "Muzzle"}]}]},
        {"name": "Score", "components": [{"type": "Counter"}]}
    ]})");
    auto* linker = roots[0]->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // Linker sets this flag in its own Awake. Score is built after Rig, so the flag can be true
    // only if links are assigned once all objects exist and before the first one wakes.
    EXPECT_TRUE(linker->linkedBeforeAwake);
    EXPECT_EQ(linker->object->Name(), "Muzzle");
    EXPECT_EQ(linker->anchor, &roots[0]->transform());
    // The path names just the object; the field's type decides which of its components is linked.
    EXPECT_EQ(linker->counter.Get(), roots[1]->GetComponent<Counter>());
    ASSERT_EQ(linker->path.size(), 3u);
    EXPECT_EQ(linker->path[0]->gameObject().Name(), "Cannon");
    EXPECT_EQ(linker->path[1]->gameObject().Name(), "Score");
    EXPECT_EQ(linker->path[2]->gameObject().Name(), "Rig");
}

TEST_F(ContentLoaderTest, HandlersCallTheBoundMethodsAndStopWhenTheTargetIsGone) {
    // The first binding names no component, and Score's Probe declares no methods, so the search
    // must go on to Counter. The second names Counter outright and supplies the int that Add
    // takes.
    auto roots = LoadOk(R"({"objects": [
        {"name": "Score", "components": [{"type": "Probe"}, {"type": "Counter"}]},
        {"name": "Play", "components": [{"type": "TestButton", "onClick": [
            {"target": "Score", "method": "Bump"},
            {"target": "Score", "component": "Counter", "method": "Add", "arg": 3}]}]}
    ]})");
    auto* counter = roots[0]->GetComponent<Counter>();
    auto* button = roots[1]->GetComponent<TestButton>();
    ASSERT_TRUE(button->onClick);
    button->onClick();
    button->onClick();
    // Each click runs both bindings in the list, so two clicks give 2 bumps and a total of 2 * 3 =
    // 6.
    EXPECT_EQ(counter->bumps, 2);
    EXPECT_EQ(counter->total, 6);

    // From here on counter and roots[0] must not be used, as the object behind them is going away;
    // the button belongs to the other root and stays valid.
    scene.Destroy(*roots[0]);
    testing_support::StepFrames(scene, 1);
    button->onClick();  // the target is gone: nothing happens, nothing crashes
}

TEST_F(ContentLoaderTest, TextAssetsLoadFromTheTextFolderOnce) {
    // An asset name maps to text/<name>.txt, and the file's line breaks are kept as they are.
    files->Add("text/GamerTags.txt", "Brickbreaker\nCoinHoarder\n");
    files->Add("text/Short.txt", "x");
    auto roots = LoadOk(R"({"objects": [
        {"name": "A", "components": [{"type": "Holder", "text": "GamerTags",
                                      "texts": ["Short", "GamerTags"]}]},
        {"name": "B", "components": [{"type": "Holder", "text": "GamerTags"}]}
    ]})");
    auto* a = roots[0]->GetComponent<Holder>();
    ASSERT_NE(a->text, nullptr);
    EXPECT_EQ(*a->text, "Brickbreaker\nCoinHoarder\n");
    ASSERT_EQ(a->texts.size(), 2u);
    EXPECT_EQ(*a->texts[0], "x");
    // This compares addresses, not contents: the name must lead to the same string in the list and
    // in the single field.
    EXPECT_EQ(a->texts[1], a->text);
    EXPECT_EQ(roots[1]->GetComponent<Holder>()->text, a->text);  // one shared asset
}

TEST_F(ContentLoaderTest, ScenesLoadByNameFromTheContentFolder) {
    // Reads the real folder that the build passes in. The registry is still the fixture's, so
    // scenes/Empty can use only component types registered there, and it must hold at least one
    // object.
    engine::AssetStore diskStore(std::make_unique<engine::DirectorySource>(BRICKTRACK_CONTENT_DIR));
    engine::ContentLoader diskLoader(registry, diskStore);
    engine::SceneLoadResult result = diskLoader.LoadScene(scene, "scenes/Empty");
    ASSERT_TRUE(result.Ok()) << result.errors.ToString();
    EXPECT_FALSE(result.roots.empty());

    engine::SceneLoadResult missing = diskLoader.LoadScene(scene, "scenes/NoSuchScene");
    ASSERT_EQ(missing.errors.Count(), 1u);
    // Callers give the name without an extension, but the error shows the file that was looked
    // for, with .json added.
    EXPECT_EQ(missing.errors.List()[0].file, "scenes/NoSuchScene.json");
}

TEST(ContentPathTest, OnlyPathsInsideTheContentFolderAreSafe) {
    for (const char* ok : {"templates/Gate.json", "Levels/Level3.json", "a"}) {
        EXPECT_TRUE(engine::IsSafeContentPath(ok)) << ok;
    }
    // Covers an empty path, an absolute one, ".." at the start and in the middle, an empty
    // segment, a trailing slash, a "." segment and a backslash. "templates/../../x" goes one
    // folder down and two up, so it ends outside the content folder.
    for (const char* bad :
         {"", "/etc/passwd", "../secret.json", "templates/../../x", "a//b", "a/", "./a", "a\\b"}) {
        EXPECT_FALSE(engine::IsSafeContentPath(bad)) << bad;
    }
}

}  // namespace
}  // namespace content_test
