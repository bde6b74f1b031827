#include "FiringWorld.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/firing/Brick.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Projectile.h"
#include "game/firing/Structure.h"
#include "game/player/Cannon.h"
#include "game/player/Player.h"
#include "game/player/SPoint.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"
#include "support/GameTestAccess.h"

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

FiringWorld::FiringWorld(const char* groundName, uint64_t seed) : fixture(seed), scenario(fixture) {
    engine::Scene& scene = Scene();
    scene.System<engine::Tweens>().SetCapacity(1000, 50);  // a whole wall's worth
    fireballMaterial.name = "Fireball";
    normalMaterial.name = "NormalBall";

    // An inert controller: only the links the firing code reads.
    GameObject& controllerObject = scene.CreateObject("GameController");
    controllerObject.SetActive(false);
    controller = controllerObject.AddComponent<game::GameController>();
    controller->fireball = &fireballMaterial;
    controller->normalBall = &normalMaterial;
    game::GameController::Instance = controller;

    poolParent = &scene.CreateObject("PoolParent").transform();
    game::GameTestAccess::SetPoolParent(*controller, poolParent);

    // A level with one track marker, so its creation finds where to put the finish.
    controller->endPrefab = scenario.Finish();
    scene.BeginConstruction();
    GameObject& levelObject = scene.CreateObject("Level");
    GameObject& marker = scene.CreateObject("Track End", &levelObject.transform());
    marker.transform().SetPosition({0.0f, 0.0f, 40.0f});
    marker.AddComponent<game::SPoint>();
    level = levelObject.AddComponent<game::Level>();
    scene.EndConstruction();
    game::GameTestAccess::SetCurrentLevel(*controller, level);

    ground = &scene.CreateObject(groundName);
    ground->SetTag(game::Tag::Ground);
    ground->SetLayer(game::GameLayers::kGround);
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({120.0f, 1.0f, 120.0f});

    GameObject& muzzle = scene.CreateObject("Muzzle");
    launchPoint = &muzzle.transform();

    BuildPools();
    fixture.AddContentFile("templates/TestBall.json", kBallJson);
    ball = fixture.LoadTemplate("templates/TestBall");
}

FiringWorld::~FiringWorld() {
    // The inert controller never ran its creation hook, so it cannot clear this itself.
    if (game::GameController::Instance == controller)
        game::GameController::Instance = nullptr;
}

void FiringWorld::BuildPools() {
    scenario.AddCoinPool();
    scenario.AddPlainPrefab(game::PoolNames::kGeneric, game::PoolNames::kCrack);
    // Dust stops on its own; the sparkle outlives its 0.6 s timer, so only the timer returns it.
    const EffectSetup dust{.duration = 0.1f, .lifetime = kDustLifetime, .burst = 4};
    scenario.AddEffectPrefab(game::PoolNames::kDust, dust);
    scenario.AddEffectPrefab(game::PoolNames::kDustBig, dust);
    scenario.AddEffectPrefab(game::PoolNames::kCoinSparkle,
                             {.duration = 0.1f, .lifetime = 2.0f, .burst = 4});
}

void FiringWorld::Step(float seconds, float dt) {
    fixture.StepSeconds(seconds, dt);
}

float FiringWorld::StepUntil(const std::function<bool()>& done, float limit, float dt) {
    return fixture.StepUntil(done, limit, dt);
}

GameObject& FiringWorld::NewStructure(const char* name, Constants::Direction facing) {
    return scenario.AddStructure(name, facing, &level->transform());
}

game::Brick& FiringWorld::NewBrick(GameObject& structure, glm::vec3 center, bool held) {
    return scenario.AddBrick(
        structure,
        {.center = center, .edge = kBrickEdge, .held = held, .force = kBrickForce, .asleep = true});
}

game::Structure& FiringWorld::AddWall(float faceZ, int columns, int rows,
                                      Constants::Direction facing, int depth) {
    GameObject& wall = NewStructure("Wall", facing);
    for (int d = 0; d < depth; ++d) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float x = (column - 0.5f * (columns - 1)) * kBrickEdge;
                NewBrick(wall, {x, (row + 0.5f) * kBrickEdge, faceZ + (d + 0.5f) * kBrickEdge},
                         false);
            }
        }
    }
    return *wall.GetComponent<game::Structure>();
}

game::Brick& FiringWorld::AddHeldBrick(glm::vec3 center, Constants::Direction facing) {
    return NewBrick(NewStructure("Tower", facing), center, true);
}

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
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& root = scene.CreateObject("Vehicle");
    auto* vehicle = root.AddComponent<game::Player>();
    vehicle->fireSpeed = fireSpeed;
    root.AddComponent<engine::SplineFollower>();

    // Model -> Recoil -> Barrel -> Mount (launcherP, with its editor placeholder).
    GameObject& model = scene.CreateObject("Cannon", &root.transform());
    GameObject& recoil = scene.CreateObject("Recoil", &model.transform());
    GameObject& barrel = scene.CreateObject("Barrel", &recoil.transform());
    GameObject& mount = scene.CreateObject("Mount", &barrel.transform());
    scene.CreateObject("Placeholder", &mount.transform());
    auto* cannon = model.AddComponent<game::Cannon>();
    cannon->launcherP = &mount.transform();
    cannon->body = &barrel.transform();

    GameObject& launcherObject = scene.CreateObject("Launcher", &root.transform());
    auto* launcher = launcherObject.AddComponent<game::LauncherFPS>();
    for (float size : kBallSizes) {
        launcher->projectileScale.push_back(size);
        launcher->exploderPos.push_back(glm::vec3(0.0f));
        launcher->exploderScale.push_back(glm::vec3(5.0f * size));
    }
    launcher->objToLaunch = const_cast<engine::Template*>(ball);
    launcher->force = force;
    GameObject& tip = scene.CreateObject("Muzzle", &launcherObject.transform());
    tip.transform().SetPositionAndRotation(muzzle, engine::Euler(pitchDown, 0.0f, 0.0f));
    launcher->launchPoint = &tip.transform();
    scene.EndConstruction();

    player = vehicle;
    game::GameTestAccess::SetPlayer(*controller, vehicle);
    vehicle->Spawned(level, nullptr);
    return *vehicle;
}

game::LauncherFPS& FiringWorld::Launcher() const {
    return *player->gameObject().GetComponentInChildren<game::LauncherFPS>();
}

game::Projectile& FiringWorld::LaunchBall(glm::vec3 from, glm::vec3 direction, float speed,
                                          float size, glm::vec3 exploderScale, bool fireball) {
    launchPoint->SetPositionAndRotation(
        from, glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
    GameObject& object = ball->Instantiate(Scene(), &level->transform());
    auto* projectile = object.GetComponent<game::Projectile>();
    projectile->Launch(*launchPoint, speed, size, glm::vec3(0.0f), exploderScale, fireball);
    return *projectile;
}

int FiringWorld::SpawnedCount(std::string_view pool, std::string_view object) {
    return scenario.SpawnedCount(pool, object);
}

int FiringWorld::ParkedCount(std::string_view pool, std::string_view object) {
    return scenario.ParkedCount(pool, object);
}

int FiringWorld::ProjectileCount() const {
    int count = 0;
    for (Transform* child : level->transform().Children())
        count += child->gameObject().GetComponent<game::Projectile>() != nullptr;
    return count;
}

}  // namespace firing_test
