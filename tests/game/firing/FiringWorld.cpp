/*
 * Builds the firing range and the things tests place on it. The constructor sets up controller,
 * level, ground, spare muzzle, pools and ball template, in that order, and the other methods rely
 * on these being there. Structures and launched balls become children of the level, and that is
 * where ProjectileCount looks for projectiles.
 */
#include "FiringWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/firing/Brick.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Projectile.h"
#include "game/firing/Structure.h"
#include "game/player/Player.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace firing_test {

using engine::GameObject;
using engine::Transform;
using game::Constants;
using testing_support::EffectSetup;

namespace {

// The ball: a sphere on the root, child 0 the effect group (children 1 and 2 the fireball
// effects), child 1 the mesh, child 2 the blast volume. Gravity is on; tests that want a
// straight flight aim at targets close by.
constexpr const char* kBallJson = R"({"name": "Ball", "layer": "Effect",
    "components": [
      {"type": "SphereCollider", "radius": 1},
      {"type": "Rigidbody", "mass": 1, "collisionDetectionMode": "ContinuousDynamic"},
      {"type": "Projectile"}],
    "children": [
      {"name": "Effects", "children": [{"name": "Smoke"}, {"name": "Flames"}, {"name": "Sparks"}]},
      {"name": "Mesh", "components": [{"type": "MeshRenderer"}]},
      {"name": "Exploder", "layer": "Effect",
       "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Exploder"}]}
    ]})";

}  // namespace

// The level has to exist before any structure or ball is made, since both are parented to it.
FiringWorld::FiringWorld(const char* groundName, uint64_t seed) : GameWorld(seed, kStep) {
    Scene().System<engine::Tweens>().SetCapacity(1000, 50);  // a whole wall's worth
    AddController({.awake = false, .ballMaterials = true});
    // One track marker, so the level's creation finds where to put the finish.
    AddLevel({.markers = {{"Track End", {0.0f, 0.0f, 40.0f}}}});
    AddGround(groundName, true);
    // One shared muzzle that LaunchBall moves before each launch.
    launchPoint = &Scene().CreateObject("Muzzle").transform();

    BuildPools();
    // The JSON has to be registered under this path before LoadTemplate asks for it. Until then
    // ball is null, and both SpawnVehicle and LaunchBall need it.
    fixture.AddContentFile("templates/TestBall.json", kBallJson);
    ball = fixture.LoadTemplate("templates/TestBall");
}

void FiringWorld::BuildPools() {
    scenario.AddCoinPool();
    scenario.AddPlainPrefab(game::PoolNames::kGeneric, game::PoolNames::kCrack);
    // Dust stops on its own; the sparkle outlives its 0.6 s timer, so only the timer returns it.
    const EffectSetup dust{.duration = 0.1f, .lifetime = kDustLifetime, .burst = 4};
    // Both dust effects share one setup and are over after 0.1 + 0.3 = 0.4 s.
    scenario.AddEffectPrefab(game::PoolNames::kDust, dust);
    scenario.AddEffectPrefab(game::PoolNames::kDustBig, dust);
    // Left alone, this effect would last 0.1 + 2.0 = 2.1 s.
    scenario.AddEffectPrefab(game::PoolNames::kCoinSparkle,
                             {.duration = 0.1f, .lifetime = 2.0f, .burst = 4});
}

GameObject& FiringWorld::NewStructure(const char* name, Constants::Direction facing) {
    return scenario.AddStructure(name, facing, &level->transform());
}

// Both kinds of brick start asleep with the standing force; only held tells a fixed brick from a
// wall brick.
game::Brick& FiringWorld::NewBrick(GameObject& structure, glm::vec3 center, bool held) {
    return scenario.AddBrick(
        structure,
        {.center = center, .edge = kBrickEdge, .held = held, .force = kBrickForce, .asleep = true});
}

// Fills the wall layer by layer from the front, each from the bottom row up and from low x to
// high, so the first brick added is a bottom corner of the front face.
game::Structure& FiringWorld::AddWall(float faceZ, int columns, int rows,
                                      Constants::Direction facing, int depth) {
    GameObject& wall = NewStructure("Wall", facing);
    for (int d = 0; d < depth; ++d) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Centres the row on x = 0: four columns give -0.75, -0.25, 0.25 and 0.75.
                const float x = (column - 0.5f * (columns - 1)) * kBrickEdge;
                // The half-brick offsets turn edges into centres: row 0 sits at y = 0.25 with its
                // underside on the ground, and with faceZ = 3 the first layer is centred at 3.25,
                // its front exactly at 3.
                NewBrick(wall, {x, (row + 0.5f) * kBrickEdge, faceZ + (d + 0.5f) * kBrickEdge},
                         false);
            }
        }
    }
    return *wall.GetComponent<game::Structure>();
}

// Each call makes a new structure, so held bricks do not share a facing or a collapse.
game::Brick& FiringWorld::AddHeldBrick(glm::vec3 center, Constants::Direction facing) {
    return NewBrick(NewStructure("Tower", facing), center, true);
}

// The block gets a collider but no Brick component and no Rigidbody, so there is nothing on it to
// hit or push.
GameObject& FiringWorld::AddTarget(glm::vec3 center, glm::vec3 size) {
    GameObject& structure = NewStructure("Target", Constants::Direction::minusZ);
    GameObject& target = Scene().CreateObject("Block", &structure.transform());
    target.SetTag(game::Tag::Brick);
    target.SetLayer(game::GameLayers::kObstacle);
    target.transform().SetPosition(center);
    target.AddComponent<engine::BoxCollider>()->SetSize(size);
    return target;
}

game::Player& FiringWorld::SpawnVehicle(glm::vec3 muzzle, float force, float pitchDown,
                                        float fireSpeed) {
    // The base class must be named here, because this method hides the base's SpawnVehicle of the
    // same name.
    return GameWorld::SpawnVehicle(
        {.fireSpeed = fireSpeed,
         .launcher = {.muzzle = muzzle, .pitchDown = pitchDown, .force = force, .ball = ball}});
}

// Needs a vehicle spawned beforehand; the player pointer is used unchecked.
game::LauncherFPS& FiringWorld::Launcher() const {
    return *player->gameObject().GetComponentInChildren<game::LauncherFPS>();
}

game::Projectile& FiringWorld::LaunchBall(glm::vec3 from, glm::vec3 direction, float speed,
                                          float size, glm::vec3 exploderScale, bool fireball) {
    // The direction may have any length but zero, and must not point straight up or down, where it
    // would be parallel to the up vector and leave the rotation undefined. The left-handed form
    // turns +Z toward the direction.
    launchPoint->SetPositionAndRotation(
        from, glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
    GameObject& object = ball->Instantiate(Scene(), &level->transform());
    auto* projectile = object.GetComponent<game::Projectile>();
    // Launch is handed the muzzle, so the muzzle must be placed before this call.
    projectile->Launch(*launchPoint, speed, size, glm::vec3(0.0f), exploderScale, fireball);
    return *projectile;
}

// Looks at direct children of the level only. Structures are among them, so each child is tested
// for the component and adds 1 or 0.
int FiringWorld::ProjectileCount() const {
    int count = 0;
    for (Transform* child : level->transform().Children())
        count += child->gameObject().GetComponent<game::Projectile>() != nullptr;
    return count;
}

}  // namespace firing_test
