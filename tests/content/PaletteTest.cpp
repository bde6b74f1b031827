/*
 * Checks that a palette reaches both the levels the tool writes and the game that plays them. The
 * first test runs a small JSON description through the level parser and writer, walks the
 * resulting tree with Find and MaterialOf, and looks up the material names in the fixture's assets
 * to compare brick and ground colours. The second loads the main scene from a saved level index
 * and compares the camera's clear colour with the sky material.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LevelSource.h"
#include "LevelWriter.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/save/SaveStore.h"
#include "game/camera/CameraController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameFixture.h"

namespace {

using game::Constants;
using game::Level;
using nlohmann::ordered_json;

// Colours closer than this (straight-line distance in 0..1 RGB) blur together on a phone in
// daylight; every brick must be at least this far from the ground it stands on.
constexpr float kReadableDistance = 0.4f;

float Distance(engine::Color a, engine::Color b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
}

// Looks at direct children only and returns the first match, or null. The pointer aims into the
// given tree, so that tree must outlive it. The parent must have a "children" key, because
// indexing a const JSON object by a missing key is undefined.
const ordered_json* Find(const ordered_json& parent, const std::string& name) {
    for (const ordered_json& child : parent["children"]) {
        if (child.value("name", "") == name)
            return &child;
    }
    return nullptr;
}

// The first MeshRenderer decides; an object without one yields an empty string. The object must
// have a "components" key.
std::string MaterialOf(const ordered_json& object) {
    for (const ordered_json& component : object["components"]) {
        if (component["type"] == "MeshRenderer")
            return component["material"];
    }
    return "";
}

// A level of one wall and one tower in the palette's own brick colours, as the tool writes it.
ordered_json LevelIn(const std::string& palette) {
    // The raw string is split in two so that the palette name can be spliced in. It goes in
    // unescaped, so it has to be a plain name without quotes or backslashes.
    const std::string description = R"({"name": "Test", "palette": ")" + palette + R"(",
        "track": [[-7, 0], [10, 0], [30, 0], [50, 0]],
        "structures": [{"kind": "wall", "size": [4, 2], "at": 12, "facing": "plusX"},
                       {"kind": "tower", "size": [2, 3], "at": 25, "facing": "plusX"}],
        "scenery": {"trees": 4, "seed": 1}})";
    levelgen::LevelProblems problems;
    auto source = levelgen::ParseLevelSource(description, "Test.json", problems);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // returning JSON.
    EXPECT_TRUE(source.has_value());
    return source ? levelgen::WriteLevel(*source) : ordered_json::object();
}

// Each palette is a complete folder of materials; the tool dresses ground and trees in them,
// and the palette's bricks stay readable against its ground.
TEST(Palettes, GroundTreesAndBricksComeFromThePalette) {
    testing_support::GameFixture game;
    // Walking the enum's own entries brings a newly added palette under test by itself. The
    // entry's name doubles as the palette string in the level description.
    for (const engine::EnumEntry& entry : engine::EnumInfo<Constants::Palette>::entries) {
        const auto palette = static_cast<Constants::Palette>(entry.value);
        SCOPED_TRACE(std::string(entry.name));
        for (const char* part : {"Grass", "GrassDark", "Leaves", "LeavesLight", "Trunk", "Sky"})
            EXPECT_NE(game.Assets().Get<engine::Material>(Level::PaletteMaterial(palette, part)),
                      nullptr)
                << part;

        const ordered_json level = LevelIn(std::string(entry.name));
        const ordered_json* ground = Find(level, "Ground");
        const ordered_json* scenery = Find(level, "Scenery");
        const ordered_json* structures = Find(level, "Structures");
        // Find gives null for a missing group, and the lines below dereference all three.
        ASSERT_TRUE(ground && scenery && structures);
        const std::string grassName = Level::PaletteMaterial(palette, "Grass");
        EXPECT_EQ(MaterialOf(*Find(*ground, "Grass")), grassName);
        ASSERT_FALSE((*scenery)["children"].empty());
        const ordered_json& tree = (*scenery)["children"][0];
        EXPECT_EQ(MaterialOf(*Find(tree, "Crown")), Level::PaletteMaterial(palette, "Leaves"));
        EXPECT_EQ(MaterialOf(*Find(tree, "Trunk")), Level::PaletteMaterial(palette, "Trunk"));

        const engine::Material* grass = game.Assets().Get<engine::Material>(grassName);
        ASSERT_NE(grass, nullptr);
        for (const ordered_json& structure : (*structures)["children"]) {
            // The first child stands for its whole structure, so one brick each of the wall and
            // the tower is compared with the grass.
            const std::string brickTemplate = structure["children"][0]["template"];
            const engine::Template* brick = game.LoadTemplate(brickTemplate);
            ASSERT_NE(brick, nullptr);
            // The colour is read from an instance spawned into the fixture's scene, which stays
            // there while the remaining palettes are checked.
            const engine::Material* color = brick->Instantiate(game.Scene())
                                                .GetComponentInChildren<engine::MeshRenderer>()
                                                ->sharedMaterial;
            ASSERT_NE(color, nullptr);
            EXPECT_GE(Distance(color->color, grass->color), kReadableDistance)
                << structure["name"] << " in " << brickTemplate;
        }
    }
}

// When a level spawns, the camera takes its palette's sky as background (and fog) colour.
TEST(Palettes, TheSpawnedLevelColoursTheSky) {
    std::set<Constants::Palette> seen;
    for (int levelIndex : {0, 1}) {
        SCOPED_TRACE(levelIndex);
        // A fresh fixture per level keeps the first run's scene and objects out of the second. The
        // level index has to be saved before the scene loads, since loading is what starts the
        // game.
        testing_support::GameFixture game;
        game.Platform().SaveStore().SetInt(Constants::Level, levelIndex);
        engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
        game.StepFrames(1);
        const game::GameController* controller = game::GameController::Instance;
        ASSERT_TRUE(controller && controller->CurrentLevel() && controller->camController.Get());
        const Constants::Palette palette = controller->CurrentLevel()->LevelPalette();
        seen.insert(palette);
        const engine::Material* sky =
            game.Assets().Get<engine::Material>(Level::PaletteMaterial(palette, "Sky"));
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(controller->camController->mainCam()->clearColor, sky->color);
    }
    // If both levels shared a palette, a camera with one fixed colour could pass the loop above.
    EXPECT_EQ(seen.size(), 2u) << "the first two levels should show two palettes";
}

}  // namespace
