/*
 * Assembles a small running game in code: a controller, a level, a ground and a vehicle with
 * cannons and launcher, linked by the pointers the game reads. The steps share state through the
 * world's public pointers, so order matters: AddController, then AddLevel, then SpawnVehicle,
 * which needs the results of both. An inert controller has its links written directly, while an
 * awake one is handed its level to start with. AddLevelFile and AddVehicleFile create no objects;
 * they only register content for a controller that does its own spawning.
 */
#include "support/GameWorld.h"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/firing/HeightCheck.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/player/PlayerEvents.h"
#include "game/player/VehicleBreakUp.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"
#include "support/GameTestAccess.h"
#include "support/PhysicsScenarios.h"

namespace testing_support {

using engine::GameObject;

namespace {

// The filter only borrows the mesh, so the mesh must outlive the object. The solid parts pass the
// world's shared cube, which the world owns.
void AddMesh(GameObject& object, engine::Mesh* mesh) {
    object.AddComponent<engine::MeshFilter>()->mesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
}

// A bar on the screen canvas: a holder whose scale shows it, and the fill image inside.
engine::Image& AddTimerBar(GameScenario& scenario, GameObject& canvas, const char* name) {
    GameObject& holder = scenario.AddChild(name, canvas);
    holder.AddComponent<engine::RectTransform>();
    // A scale of zero on all axes leaves nothing to draw, so the bar starts hidden although its
    // object is active.
    holder.transform().SetLocalScale(glm::vec3(0.0f));
    GameObject& fill = scenario.AddChild("Fill", holder);
    fill.AddComponent<engine::RectTransform>();
    auto* image = fill.AddComponent<engine::Image>();
    image->filled = true;
    // Callers get the fill image, not the holder; the controller's timer links point at it.
    return *image;
}

}  // namespace

// The scenario is built on the fixture, so the fixture has to be constructed first. The order of
// the members in the class decides this, not the order of this list.
GameWorld::GameWorld(uint64_t seed, float frame)
    : cube(std::make_unique<engine::Mesh>(engine::MakeCubeMesh())),
      fixture(seed),
      scenario(fixture),
      _frame(frame) {
    // The names are all that is set to tell the two looks apart. Both materials are members of the
    // world, so the controller can point at them while the world lives.
    fireballMaterial.name = "Fireball";
    normalMaterial.name = "NormalBall";
}

// This body runs before the members are destroyed. The comparison makes sure that an Instance
// which has since come to point at another controller is left alone.
GameWorld::~GameWorld() {
    // An inert controller never ran its creation hook, so it cannot clear this itself.
    if (_inertController && game::GameController::Instance == controller)
        game::GameController::Instance = nullptr;
}

game::GameController& GameWorld::AddController(const ControllerSetup& setup) {
    engine::Scene& scene = Scene();
    const engine::Template* finish = scenario.Finish();
    if (setup.cameraRig) {
        GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.AddComponent<engine::Camera>();
        camera = cameraObject.AddComponent<game::CameraController>();
    }
    if (setup.timerBars) {
        GameObject& hud = scene.CreateObject("HUD");
        hud.AddComponent<engine::Canvas>();
        fireballTimer = &AddTimerBar(scenario, hud, "FireballTimer");
        speedTimer = &AddTimerBar(scenario, hud, "SpeedTimer");
    }
    poolParent = &scene.CreateObject("PoolParent").transform();

    GameObject& object = scene.CreateObject("GameController");
    // Must come before AddComponent: added to an active object, the controller's start-up could
    // run even though an inert one was asked for.
    object.SetActive(setup.awake);
    controller = object.AddComponent<game::GameController>();
    // Parts that were not asked for are passed on as null, because the world's camera and timer
    // pointers start out null.
    controller->camController = camera;
    controller->endPrefab = finish;
    controller->fireballTimer = fireballTimer;
    controller->speedTimer = speedTimer;
    if (setup.ballMaterials) {
        controller->fireball = &fireballMaterial;
        controller->normalBall = &normalMaterial;
    }
    game::GameTestAccess::SetPoolParent(*controller, poolParent);
    // With no creation hook to do it, Instance is set by hand so that game code looking up the
    // controller finds it. The flag is remembered because AddLevel links the level differently for
    // an inert controller and the destructor has to clear Instance.
    if (!setup.awake) {
        _inertController = true;
        game::GameController::Instance = controller;
    }
    return *controller;
}

game::Level& GameWorld::AddLevel(const LevelLayout& layout) {
    // The level's JSON is wrapped as the single entry of an "objects" array, which makes it a
    // whole scene document with the level as first root.
    std::vector<GameObject*> roots =
        fixture.LoadScene(R"({"objects": [)" + LevelJson(layout, true) + "]}", "test level");
    // Both an empty result and a first root without a Level component end up as null, and so in
    // the exception below.
    level = roots.empty() ? nullptr : roots.front()->GetComponent<game::Level>();
    if (!level)  // every test of the world stands on its level
        throw std::runtime_error("the test level did not load");
    // An inert controller never runs the start-up that would take over existingLevel, so its
    // current level is written directly. If no controller exists yet, neither branch runs and the
    // level stays unlinked, which is why AddController goes first.
    if (controller && _inertController)
        game::GameTestAccess::SetCurrentLevel(*controller, level);
    else if (controller)
        controller->existingLevel = level;
    return *level;
}

GameObject& GameWorld::AddGround(const char* name, bool tagged) {
    // The qualified name is required: inside the class, plain AddGround means this method, which
    // hides the free function.
    ground = &testing_support::AddGround(Scene());
    ground->SetName(name);
    if (tagged)
        ground->SetTag(game::Tag::Ground);
    // Replaces the scenario layer that the free function has just set with the layer the game
    // itself uses for ground.
    ground->SetLayer(game::GameLayers::kGround);
    return *ground;
}

void GameWorld::AddLevelFile(const LevelLayout& layout) {
    // The file name comes from the layout, so a layout named "L1" becomes "Levels/L1.json".
    fixture.AddContentFile("Levels/" + layout.name + ".json", LevelJson(layout));
}

void GameWorld::AddVehicleFile(const VehicleContentLayout& layout) {
    // Unlike a level's path, this one does not depend on the layout, so two vehicle layouts in one
    // world would share the same path.
    fixture.AddContentFile(std::string(kTestVehicleTemplate) + ".json", VehicleJson(layout));
}

// ---------------------------------------------------------------- the vehicle

game::Player& GameWorld::SpawnVehicle(const VehicleSetup& setup) {
    if (!controller || !level)  // the vehicle is spawned on a level, through the controller
        throw std::logic_error("SpawnVehicle needs AddController and AddLevel first");
    engine::Scene& scene = Scene();
    // Components added until EndConstruction wait to enter the world, so the fire speed, cannon
    // fields, particles and launch point are all filled in before any of them starts.
    scene.BeginConstruction();
    GameObject& root = scene.CreateObject("Vehicle");
    if (setup.solid)
        root.SetLayer(game::GameLayers::kPlayer);
    root.transform().SetPosition(setup.position);
    player = root.AddComponent<game::Player>();
    // Left unset, the player keeps its own default fire speed; the launcher's force works the same
    // way.
    if (setup.fireSpeed)
        player->fireSpeed = *setup.fireSpeed;
    root.AddComponent<engine::SplineFollower>()->follow = setup.followsTrack;
    if (setup.solid)
        BuildSolidParts(root);

    GameObject& models = scenario.AddChild("Cannons", root, setup.cannonsAt);
    // Cleared so that the first model of this spawn is the one kept; with an empty cannon list it
    // stays null.
    vehicle.cannon = nullptr;
    for (const CannonModel& model : setup.cannons) {
        game::Cannon& cannon = BuildCannon(models, model, setup.solid);
        if (!vehicle.cannon)
            vehicle.cannon = &cannon;
    }
    BuildLauncher(root, setup.launcher);
    scene.EndConstruction();

    // As the level spawning does: the camera first, then the vehicle's own set-up.
    if (camera)
        camera->Setup(level->camPivot.Get());
    // The controller gets its player before Spawned runs, so anything that looks up the player
    // through the controller during that call finds it. Without a camera rig, Spawned receives a
    // null follower.
    game::GameTestAccess::SetPlayer(*controller, player);
    player->Spawned(level, camera ? camera->Follower() : nullptr);
    return *player;
}

// Runs inside SpawnVehicle's construction block and needs player to be set already, since the last
// lines hand it the particles.
void GameWorld::BuildSolidParts(GameObject& root) {
    // A kinematic body is moved by its transform and not by gravity or impacts, so the vehicle
    // goes only where the game puts it.
    root.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    vehicle.chassis = &GameScenario::AddBox(root, {0.9f, 0.4f, 2.0f}, {0.0f, 0.2f, 0.0f}, false);

    GameObject& body = scenario.AddChild("Body", root);
    body.SetLayer(game::GameLayers::kPlayer);
    body.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    GameScenario::AddBox(body, {0.8f, 0.8f, 1.2f}, {0.0f, 0.95f, 0.2f}, false);
    vehicle.relay = body.AddComponent<game::PlayerEvents>();

    GameObject& sensor = scenario.AddChild("HeightCheck", root);
    GameScenario::AddBox(sensor, {0.9f, 0.4f, 1.2f}, {0.0f, 0.75f, 0.6f}, true);
    vehicle.sensor = sensor.AddComponent<game::HeightCheck>();

    GameObject& wheel = scenario.AddChild("Wheel", root, {0.5f, 0.2f, 0.6f});
    vehicle.wheel = wheel.AddComponent<game::ETFXRotation>();
    GameObject& tire = scenario.AddChild("Tire", wheel);
    tire.transform().SetLocalScale({0.1f, 0.4f, 0.4f});
    AddMesh(tire, cube.get());
    vehicle.cabin = &scenario.AddChild("Cabin", root, {0.0f, 1.5f, -0.6f});
    vehicle.cabin->transform().SetLocalScale({0.6f, 0.3f, 0.4f});
    AddMesh(*vehicle.cabin, cube.get());
    vehicle.breakUp = root.AddComponent<game::VehicleBreakUp>();
    // Only these two are listed to be thrown off; the tire goes along as a child of the wheel.
    // Both objects must exist before this line.
    vehicle.breakUp->parts = {engine::Ref<GameObject>(*vehicle.cabin),
                              engine::Ref<GameObject>(wheel)};

    auto addParticle = [&](const char* name) {
        auto* particles = scenario.AddChild(name, root).AddComponent<engine::ParticleSystem>();
        // With both flags off, an effect stays silent until something plays it and then runs once,
        // so a playing effect means that it was triggered.
        particles->playOnAwake = false;
        particles->looping = false;
        return particles;
    };
    vehicle.powerUpParticle = addParticle("PowerUp");
    vehicle.powerDownParticle = addParticle("PowerDown");
    // The player's links serve the game code, and the same pointers in vehicle serve the tests.
    player->powerUpParticle = vehicle.powerUpParticle;
    player->powerDownParticle = vehicle.powerDownParticle;
}

// Builds the tree cannon > Body and cannon > Recoil > Mount > LauncherP > Placeholder. The nodes
// exist whether or not the vehicle is solid, so the body and launcherP links are set in both
// cases; solid only adds placement, scale and meshes.
game::Cannon& GameWorld::BuildCannon(GameObject& parent, const CannonModel& model, bool solid) {
    GameObject& object = scenario.AddChild(model.name.c_str(), parent);
    // A model that is not shown is still built and linked in full, only inactive, so the game can
    // switch to it later.
    object.SetActive(model.shown);
    GameObject& body = scenario.AddChild("Body", object);
    GameObject& recoil = scenario.AddChild("Recoil", object);
    GameObject& mount = scenario.AddChild("Mount", recoil);
    GameObject& launcherP = scenario.AddChild("LauncherP", mount);
    scenario.AddChild("Placeholder", launcherP);
    if (solid) {
        body.transform().SetLocalPosition({0.0f, 0.2f, 0.2f});
        body.transform().SetLocalScale({0.15f, 0.15f, 0.5f});
        AddMesh(body, cube.get());
        recoil.transform().SetLocalScale(glm::vec3(0.3f));
        AddMesh(recoil, cube.get());
        // LauncherP sits below Recoil and inherits its scale of 0.3, so this offset comes to 0.5 *
        // 0.3 = 0.15 along Z in the cannon's own space.
        launcherP.transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    }
    auto* cannon = object.AddComponent<game::Cannon>();
    cannon->power = model.power;
    cannon->range = model.range;
    cannon->launcherP = &launcherP.transform();
    cannon->body = &body.transform();
    return *cannon;
}

void GameWorld::BuildLauncher(GameObject& root, const LauncherSetup& setup) {
    GameObject& object = scenario.AddChild("Launcher", root, setup.position);
    auto* launcher = object.AddComponent<game::LauncherFPS>();
    if (setup.ball) {
        // The three lists run in parallel, one entry per power step, and must stay the same
        // length. Sizes 1, 1.5 and 2 give blast scales of 5, 7.5 and 10. Without a ball, none of
        // them is filled here.
        for (float size : kBallSizes) {
            launcher->projectileScale.push_back(size);
            launcher->exploderPos.push_back(glm::vec3(0.0f));
            launcher->exploderScale.push_back(glm::vec3(5.0f * size));
        }
        // The setup holds a pointer to const while the launcher's field is not const; the cast
        // only makes the types match. The template still belongs to the caller.
        launcher->objToLaunch = const_cast<engine::Template*>(setup.ball);
    }
    if (setup.force)
        launcher->force = *setup.force;
    GameObject& muzzle = scenario.AddChild("Muzzle", object);
    // Position and pitch are relative to the launcher, which is itself placed on the vehicle: a
    // launcher at {0, 1, 0} with a muzzle at {0, 0, 2} fires from {0, 1, 2} on the vehicle.
    muzzle.transform().SetLocalPositionAndRotation(setup.muzzle,
                                                   engine::Euler(setup.pitchDown, 0.0f, 0.0f));
    launcher->launchPoint = &muzzle.transform();
    vehicle.launcher = launcher;
}

}  // namespace testing_support
