#include "TrackWorld.h"

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pools.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/firing/Coin.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Structure.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/player/PlayerEvents.h"
#include "game/player/PowerBox.h"
#include "game/player/SPoint.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"
#include "support/GameTestAccess.h"
#include "support/PhysicsScenarios.h"

namespace track_test {

using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Transform;

namespace {

GameObject& Child(engine::Scene& scene, const char* name, GameObject& parent,
                  glm::vec3 localPosition = glm::vec3(0.0f)) {
    GameObject& child = scene.CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::BoxCollider& AddBox(GameObject& object, glm::vec3 size, glm::vec3 center, bool trigger) {
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetTrigger(trigger);
    return *box;
}

void AddMesh(GameObject& object, engine::Mesh* mesh) {
    object.AddComponent<engine::MeshFilter>()->mesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
}

// A bar on the screen canvas: a holder whose scale shows it, and the fill image inside.
engine::Image& AddTimerBar(engine::Scene& scene, GameObject& canvas, const char* name) {
    GameObject& holder = Child(scene, name, canvas);
    holder.AddComponent<engine::RectTransform>();
    holder.transform().SetLocalScale(glm::vec3(0.0f));
    GameObject& fill = Child(scene, "Fill", holder);
    fill.AddComponent<engine::RectTransform>();
    auto* image = fill.AddComponent<engine::Image>();
    image->filled = true;
    return *image;
}

}  // namespace

TrackWorld::TrackWorld()
    : cube(std::make_unique<engine::Mesh>(engine::MakeCubeMesh())), scenario(fixture) {
    engine::Scene& scene = Scene();
    BuildPools();
    const engine::Template* finish = scenario.Finish();

    // Everything below wakes together in Start, the controller first (as in the game scene).
    scene.BeginConstruction();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>();
    camera = cameraObject.AddComponent<game::CameraController>();

    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<engine::Canvas>();
    fireballTimer = &AddTimerBar(scene, hud, "FireballTimer");
    speedTimer = &AddTimerBar(scene, hud, "SpeedTimer");

    GameObject& poolParent = scene.CreateObject("PoolParent");

    GameObject& controllerObject = scene.CreateObject("GameController");
    controller = controllerObject.AddComponent<game::GameController>();
    controller->camController = camera;
    controller->endPrefab = finish;
    controller->fireballTimer = fireballTimer;
    controller->speedTimer = speedTimer;
    game::GameTestAccess::SetPoolParent(*controller, &poolParent.transform());

    GameObject& levelObject = scene.CreateObject("Level");
    level = levelObject.AddComponent<game::Level>();
    GameObject& track = Child(scene, "Track", levelObject);
    auto* spline = track.AddComponent<engine::SplineComputer>();
    const std::vector<glm::vec3> points{{kTrackStartX, 0.0f, 0.0f},
                                        {0.0f, 0.0f, 0.0f},
                                        {40.0f, 0.0f, 0.0f},
                                        {kTrackEndX, 0.0f, 0.0f}};
    spline->SetPoints(points);
    Child(scene, "LastPoint", levelObject, points.back()).AddComponent<game::SPoint>();
    GameObject& pivot = Child(scene, "CamPivot", levelObject);
    pivot.AddComponent<engine::SplineFollower>()->SetSpline(spline);
    level->mainSpline = spline;
    level->camPivot = &pivot.transform();
    controller->existingLevel = level;

    testing_support::AddGround(scene);
}

TrackWorld::~TrackWorld() = default;

GameObject& TrackWorld::LevelObject() {
    return level->gameObject();
}

void TrackWorld::BuildPools() {
    scenario.AddEffectPrefab(game::PoolNames::kDustBig,
                             {.duration = 0.2f, .lifetime = 0.2f, .returnsItself = false});
    scenario.AddCoinPool();
}

// ---------------------------------------------------------------- level content

engine::BoxCollider& TrackWorld::AddMarker(game::Tag tag, float x) {
    engine::Scene& scene = Scene();
    GameObject& marker =
        Child(scene, std::string(game::TagName(tag)).c_str(), LevelObject(), {x, 1.0f, 0.0f});
    marker.SetTag(tag);
    marker.SetLayer(game::GameLayers::kTrigger);
    return AddBox(marker, {0.2f, 2.0f, 6.0f}, glm::vec3(0.0f), true);
}

engine::BoxCollider& TrackWorld::AddStartLine(float x) {
    engine::BoxCollider& start = AddMarker(game::Tag::LevelStart, x);
    start.SetEnabled(false);
    level->startCollider = &start;
    return start;
}

game::Gate& TrackWorld::AddGate(glm::vec3 position, game::Constants::GateType type,
                                const std::function<void(game::Gate&)>& configure) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& gate = Child(scene, "Gate", LevelObject(), position);
    gate.SetTag(game::Tag::Gate);
    gate.SetLayer(game::GameLayers::kTrigger);
    AddBox(gate, {0.2f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, true);
    Child(scene, "Description", gate, {0.0f, 0.5f, 0.0f}).AddComponent<engine::TextMesh>();
    Child(scene, "Panel", gate).AddComponent<engine::MeshRenderer>();
    Child(scene, "Sign", gate).AddComponent<engine::SpriteRenderer>();
    Child(scene, "Motes", gate).AddComponent<engine::ParticleSystem>();
    Child(scene, "Frame", gate);
    Child(scene, "Frame", gate);
    Child(scene, "Title", gate, {0.0f, 1.5f, 0.0f}).AddComponent<engine::TextMesh>();
    auto* component = gate.AddComponent<game::Gate>();
    component->type = type;
    if (configure)
        configure(*component);
    scene.EndConstruction();
    return *component;
}

game::PowerBox& TrackWorld::AddPowerBox(float x, game::Constants::PowerUp powerUp, int effects) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& box = Child(scene, "PowerBox", LevelObject(), {x, 0.25f, 0.0f});
    box.SetTag(game::Tag::PowerBox);
    box.SetLayer(game::GameLayers::kTrigger);
    box.AddComponent<engine::Rigidbody>();
    auto* sphere = box.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.6f);
    sphere->SetTrigger(true);
    AddBox(box, glm::vec3(0.5f), glm::vec3(0.0f), false);
    auto* component = box.AddComponent<game::PowerBox>();
    component->powerUp = powerUp;
    for (int i = 0; i < effects; ++i) {
        GameObject& effect = Child(scene, "Effect", box, {0.0f, 0.5f, 0.0f});
        effect.SetActive(false);
        component->collectP.emplace_back(effect);
    }
    scene.EndConstruction();
    return *component;
}

game::Structure& TrackWorld::AddWall(float faceX, int rows) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& wall = scenario.AddStructure("Wall", game::Constants::Direction::plusX);
    for (int row = 0; row < rows; ++row) {
        for (int column = -1; column <= 1; ++column) {
            scenario.AddBrick(wall, {.center = {faceX + 0.5f * kBrickSize,
                                                (row + 0.5f) * kBrickSize, column * kBrickSize},
                                     .edge = kBrickSize});
        }
    }
    scene.EndConstruction();
    return *wall.GetComponent<game::Structure>();
}

game::Brick& TrackWorld::AddHeldBrick(glm::vec3 center) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& holder = scenario.AddStructure("Loose", game::Constants::Direction::plusX);
    game::Brick& brick = scenario.AddBrick(holder, {.center = center, .edge = 0.3f, .held = true});
    scene.EndConstruction();
    return brick;
}

// ---------------------------------------------------------------- the vehicle

game::Player& TrackWorld::Start() {
    Scene().EndConstruction();
    BuildVehicle();
    // As the level spawning does: camera first, then the vehicle's own set-up.
    camera->Setup(level->camPivot.Get());
    game::GameTestAccess::SetPlayer(*controller, player);
    player->Spawned(level, camera->Follower());
    return *player;
}

void TrackWorld::BuildVehicle() {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& vehicle = scene.CreateObject("Vehicle");
    vehicle.SetLayer(game::GameLayers::kPlayer);
    vehicle.transform().SetPosition({kTrackStartX, 0.0f, 0.0f});
    player = vehicle.AddComponent<game::Player>();
    vehicle.AddComponent<engine::SplineFollower>()->follow = true;
    vehicle.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    chassis = &AddBox(vehicle, {0.9f, 0.4f, 2.0f}, {0.0f, 0.2f, 0.0f}, false);

    GameObject& body = Child(scene, "Body", vehicle);
    body.SetLayer(game::GameLayers::kPlayer);
    body.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    AddBox(body, {0.8f, 0.8f, 1.2f}, {0.0f, 0.95f, 0.2f}, false);
    relay = body.AddComponent<game::PlayerEvents>();

    GameObject& sensorObject = Child(scene, "HeightCheck", vehicle);
    AddBox(sensorObject, {0.9f, 0.4f, 1.2f}, {0.0f, 0.75f, 0.6f}, true);
    sensor = sensorObject.AddComponent<game::HeightCheck>();

    wheel = Child(scene, "Wheel", vehicle).AddComponent<game::ETFXRotation>();
    auto addParticle = [&](const char* name) {
        auto* particles = Child(scene, name, vehicle).AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->looping = false;
        return particles;
    };
    powerUpParticle = addParticle("PowerUp");
    powerDownParticle = addParticle("PowerDown");
    player->powerUpParticle = powerUpParticle;
    player->powerDownParticle = powerDownParticle;

    GameObject& models = Child(scene, "Cannons", vehicle, {0.0f, 2.0f, 0.0f});
    auto addModel = [&](const char* name, int power, int range, bool shown) {
        GameObject& model = Child(scene, name, models);
        model.SetActive(shown);
        GameObject& recoil = Child(scene, "Recoil", model);
        recoil.transform().SetLocalScale(glm::vec3(0.3f));
        AddMesh(recoil, cube.get());
        GameObject& neck = Child(scene, "Neck", recoil);
        GameObject& mount = Child(scene, "LauncherP", neck, {0.0f, 0.0f, 0.5f});
        Child(scene, "Placeholder", mount);
        GameObject& barrel = Child(scene, "Barrel", model, {0.0f, 0.2f, 0.2f});
        barrel.transform().SetLocalScale({0.15f, 0.15f, 0.5f});
        AddMesh(barrel, cube.get());
        auto* c = model.AddComponent<game::Cannon>();
        c->power = power;
        c->range = range;
        c->launcherP = &mount.transform();
        c->body = &barrel.transform();
        return c;
    };
    cannon = addModel("Cannon00", 0, 0, true);
    addModel("Cannon01", 0, 1, false);
    addModel("Cannon10", 1, 0, false);

    GameObject& launcherObject = Child(scene, "Launcher", vehicle, {0.0f, 2.0f, 0.5f});
    launcher = launcherObject.AddComponent<game::LauncherFPS>();
    launcher->force = 20.0f;  // the aim meets the ground a few metres ahead
    launcher->launchPoint = &Child(scene, "Muzzle", launcherObject).transform();
    scene.EndConstruction();
}

// ---------------------------------------------------------------- stepping

void TrackWorld::Step(float seconds, float dt) {
    fixture.StepSeconds(seconds, dt);
}

float TrackWorld::StepUntil(const std::function<bool()>& done, float limit, float dt) {
    return fixture.StepUntil(done, limit, dt);
}

int TrackWorld::SpawnedCount(std::string_view pool, std::string_view object) {
    return scenario.SpawnedCount(pool, object);
}

}  // namespace track_test
