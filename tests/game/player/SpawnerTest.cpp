#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

// A scenery pool and a level object holding one spawner with its placeholder visual.
struct SpawnerScene {
    testing_support::GameFixture game;
    engine::Pools& pools = game.Scene().System<engine::Pools>();
    GameObject* level = nullptr;
    GameObject* spawner = nullptr;

    SpawnerScene() {
        pools.CreatePool("Scenery");
        pools.AddPrefab("Scenery", "Tree", [](engine::Scene& s, Transform* parent) -> GameObject& {
            GameObject& tree = s.CreateObject("Tree", parent);
            tree.SetActive(false);
            return tree;
        });
        auto roots = game.LoadScene(R"({"objects": [{"name": "Level", "children": [
            {"name": "TreeSpot", "position": [4, 0, -2],
             "components": [{"type": "MeshRenderer"},
                            {"type": "Spawner", "poolName": "Scenery", "spawnName": "Tree",
                             "myRenderer": "Level/TreeSpot"}]}]}]})");
        if (roots.empty())
            return;
        level = roots[0];
        spawner = &level->transform().GetChild(0)->gameObject();
    }

    // The one tree out of the pool (spawned at the scene's root), or null.
    Transform* SpawnedTree() {
        for (Transform* root : game.Scene().Roots()) {
            if (root->gameObject().Name() == "Tree" && pools.IsSpawned(*root))
                return root;
        }
        return nullptr;
    }
};

// The heading is a whole number of degrees about y, 0..359, with no tilt.
void ExpectWholeDegreeHeading(const Transform& t) {
    const glm::vec3 e = engine::ToEuler(t.Rotation());
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, std::round(e.y), 1e-3f);
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 359.5f);
}

TEST(Spawner, HoldsAPooledObjectExactlyWhileEnabled) {
    SpawnerScene s;
    ASSERT_NE(s.spawner, nullptr);
    EXPECT_FALSE(s.spawner->GetComponent<engine::MeshRenderer>()->IsEnabled());

    Transform* first = s.SpawnedTree();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Position(), glm::vec3(4, 0, -2));
    ExpectWholeDegreeHeading(*first);
    const glm::quat firstHeading = first->Rotation();

    s.spawner->SetActive(false);
    EXPECT_EQ(s.SpawnedTree(), nullptr);
    EXPECT_EQ(s.pools.ParkedCount("Scenery", "Tree"), 1);

    // Enabled again: a new instance (here the same object in a new life) with its own heading.
    s.spawner->SetActive(true);
    Transform* second = s.SpawnedTree();
    ASSERT_NE(second, nullptr);
    ExpectWholeDegreeHeading(*second);
    EXPECT_NE(second->Rotation(), firstHeading);  // seeded draws: 1 in 360 to coincide
    s.spawner->SetActive(false);
    EXPECT_EQ(s.SpawnedTree(), nullptr);

    // Destroying the level returns the object too.
    s.spawner->SetActive(true);
    ASSERT_NE(s.SpawnedTree(), nullptr);
    s.game.Scene().Destroy(*s.level);
    s.game.StepFrames(1);
    EXPECT_EQ(s.SpawnedTree(), nullptr);
    EXPECT_EQ(s.pools.ParkedCount("Scenery", "Tree"), 1);
}

}  // namespace
