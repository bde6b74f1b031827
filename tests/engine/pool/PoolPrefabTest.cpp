/*
 * Checks that object pools can be set up from scene content instead of code. The fixture fills an
 * in-memory content folder with two templates and a scene whose PoolPrefab components name a pool,
 * an object and a template. Tests load a scene through the content loader and then ask the scene's
 * Pools system what was registered, or read the errors that the load returned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MemorySource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/pool/RegisterPool.h"

namespace {

// Coin asks for two preloaded instances, while Crack leaves "preload" out so that the default of
// none is exercised too.
constexpr const char* kPoolsScene = R"({"objects": [
    {"name": "Pools", "children": [
      {"name": "Coin", "components": [{"type": "PoolPrefab", "pool": "Generic", "name": "Coin",
                                       "template": "templates/Coin", "preload": 2}]},
      {"name": "Crack", "components": [{"type": "PoolPrefab", "pool": "Generic", "name": "Crack",
                                        "template": "templates/Crack"}]}]}]})";

// A scene whose pools are listed as content, over an in-memory content folder.
class PoolPrefabTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the registry exists before the comma
    // expression registers the pool components in it and hands it to the loader. The raw pointer
    // stays usable after the store takes ownership, which lets the body add files afterwards.
    PoolPrefabTest()
        : files(new engine::MemorySource()),
          store(std::unique_ptr<engine::FileSource>(files)),
          loader((engine::RegisterPoolComponents(registry), registry), store) {
        files->Add("templates/Coin.json", R"({"name": "Coin", "children": [{"name": "Mesh"}]})");
        files->Add("templates/Crack.json", R"({"name": "Crack"})");
        files->Add("scenes/Main.json", kPoolsScene);
    }

    engine::ComponentRegistry registry;
    engine::MemorySource* files;  // owned by the store
    engine::AssetStore store;
    engine::ContentLoader loader;
    engine::Scene scene;
    engine::Pools& pools = scene.System<engine::Pools>();
};

TEST_F(PoolPrefabTest, ListedTemplatesArePooledWithTheirPreload) {
    ASSERT_TRUE(loader.LoadScene(scene, "scenes/Main").Ok());
    EXPECT_EQ(pools.ParkedCount("Generic", "Coin"), 2);
    EXPECT_EQ(pools.InstanceCount("Generic", "Crack"), 0);

    engine::Transform* coin = pools.Spawn("Generic", "Coin", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject().Name(), "Coin");
    EXPECT_EQ(coin->ChildCount(), 1);
    EXPECT_TRUE(coin->gameObject().ActiveInHierarchy());
    ASSERT_NE(pools.Spawn("Generic", "Crack", {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
}

// Pools outlive scene loads: the reloaded scene keeps the registration and builds on demand.
TEST_F(PoolPrefabTest, AReloadedSceneKeepsItsPoolsWithoutComplaint) {
    ASSERT_TRUE(loader.LoadScene(scene, "scenes/Main").Ok());
    scene.UnloadSceneObjects();
    // Capture starts after the first load, so a line found here comes from registering the same
    // pools again.
    engine::LogCapture log;
    ASSERT_TRUE(loader.LoadScene(scene, "scenes/Main").Ok());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_NE(pools.Spawn("Generic", "Coin", {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(PoolPrefabTest, AnUnknownTemplateOrEmptyNameIsAContentError) {
    // One load reports both faults of the component, and the order of the list is part of what is
    // checked.
    engine::SceneLoadResult result = loader.LoadSceneText(scene, R"({"objects": [
        {"name": "Dust", "components": [{"type": "PoolPrefab", "pool": "Particles",
                                         "name": "", "template": "templates/Dust"}]}]})",
                                                          "scenes/Broken.json");
    ASSERT_EQ(result.errors.Count(), 2u) << result.errors.ToString();
    EXPECT_EQ(result.errors.List()[0].ToString(),
              "scenes/Broken.json: Dust: PoolPrefab.template: unknown Template 'templates/Dust'");
    EXPECT_EQ(result.errors.List()[1].ToString(),
              "scenes/Broken.json: Dust: PoolPrefab.name: must name the pooled object");
}

}  // namespace
