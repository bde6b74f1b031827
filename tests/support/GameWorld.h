#pragma once

// The one test world of the game's tests: a small game built step by step, as much of it as a
// test needs, through the real runtime. A world built in code takes the steps below; a world
// whose controller spawns the level and the vehicle itself files them instead (AddLevelFile,
// AddVehicleFile), the level from the same layout (WorldContent.h).
//
//   testing_support::GameWorld world;
//   world.AddController({.awake = false, .ballMaterials = true});
//   world.AddLevel({.markers = {{"Track End", {0, 0, 40}}}});
//   world.AddGround("Road", true);
//   game::Player& player = world.SpawnVehicle({.fireSpeed = 0.5f});
//   world.Step(1.0f);
//
// The steps and what each links: AddController makes the controller, its pool parent and (as
// asked) the camera rig, the head-up display's timer bars and the ball materials. AddLevel
// loads a level and makes it the controller's. SpawnVehicle builds a vehicle and spawns it on
// the level as the level spawning does: the camera rig set up on the level's pivot first.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "support/GameFixture.h"
#include "support/GameScenario.h"
#include "support/WorldContent.h"

namespace engine {
class BoxCollider;
class GameObject;
class Image;
class ParticleSystem;
class Scene;
class Template;
class Transform;
struct Mesh;
}  // namespace engine

namespace game {
class CameraController;
class Cannon;
class ETFXRotation;
class GameController;
class HeightCheck;
class LauncherFPS;
class Level;
class Player;
class PlayerEvents;
class VehicleBreakUp;
}  // namespace game

namespace testing_support {

// Ball sizes by power step, as the game's launcher gets them; the blast volume grows with each.
constexpr float kBallSizes[] = {1.0f, 1.5f, 2.0f};

struct ControllerSetup {
    // An inert controller sits on an inactive object: its start-up and level spawning never
    // run, and only the links the game reads through it are set.
    bool awake = true;
    bool cameraRig = false;      // a camera carrying the game's camera controller
    bool timerBars = false;      // the fireball and speed timer bars on a screen canvas
    bool ballMaterials = false;  // the fireball and normal ball looks
};

struct LauncherSetup {
    glm::vec3 position{0.0f};  // on the vehicle
    glm::vec3 muzzle{0.0f};    // on the launcher, looking along +Z
    float pitchDown = 0.0f;    // degrees
    std::optional<float> force{};
    // The balls it fires, with their sizes and blast volumes by power step; none: no balls.
    const engine::Template* ball = nullptr;
};

struct VehicleSetup {
    glm::vec3 position{0.0f};
    std::optional<float> fireSpeed{};
    bool followsTrack = false;
    // The solid vehicle: the root's chassis box, a body with its contact relay, the height
    // sensor, a wheel and a cabin that its break-up throws off, the power-up particles, and
    // meshes on every solid part; without it, only the Player, its follower and its cannon.
    bool solid = false;
    std::vector<CannonModel> cannons{CannonModel{}};  // laid out as the content's
    glm::vec3 cannonsAt{0.0f};
    LauncherSetup launcher;
};

// The parts of a spawned vehicle a test reaches for (null where the setup has none).
struct VehicleParts {
    engine::BoxCollider* chassis = nullptr;
    game::PlayerEvents* relay = nullptr;
    game::HeightCheck* sensor = nullptr;
    game::ETFXRotation* wheel = nullptr;
    engine::GameObject* cabin = nullptr;
    game::VehicleBreakUp* breakUp = nullptr;
    game::Cannon* cannon = nullptr;  // the first model
    game::LauncherFPS* launcher = nullptr;
    engine::ParticleSystem* powerUpParticle = nullptr;
    engine::ParticleSystem* powerDownParticle = nullptr;
};

class GameWorld {
public:
    // `frame`: the seconds a step of Step and StepUntil takes unless one is given.
    explicit GameWorld(uint64_t seed = 1, float frame = GameFixture::kFrame);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    game::GameController& AddController(const ControllerSetup& setup);
    // Loads the level into the scene and makes it the controller's: the level an awake
    // controller starts with, or the current level of an inert one.
    game::Level& AddLevel(const LevelLayout& layout);
    // The flat ground the game's scenes stand on (top at y = 0), tagged Ground when asked.
    engine::GameObject& AddGround(const char* name = "Ground", bool tagged = false);
    game::Player& SpawnVehicle(const VehicleSetup& setup);

    // The level and vehicle as files, for a controller that spawns them itself.
    void AddLevelFile(const LevelLayout& layout);
    void AddVehicleFile(const VehicleContentLayout& layout);

    engine::Scene& Scene() { return fixture.Scene(); }
    void Step(float seconds) { Step(seconds, _frame); }
    void Step(float seconds, float dt) { fixture.StepSeconds(seconds, dt); }
    // Steps until `done` holds (checked after each frame) or `limit` seconds have passed;
    // returns the seconds stepped, or a negative value when `done` never held.
    float StepUntil(const std::function<bool()>& done, float limit) {
        return StepUntil(done, limit, _frame);
    }
    float StepUntil(const std::function<bool()>& done, float limit, float dt) {
        return fixture.StepUntil(done, limit, dt);
    }
    // Instances of a pooled object that are out of their pool now, and parked in it.
    int SpawnedCount(std::string_view pool, std::string_view object) {
        return scenario.SpawnedCount(pool, object);
    }
    int ParkedCount(std::string_view pool, std::string_view object) {
        return scenario.ParkedCount(pool, object);
    }

    // The mesh every solid part shows (declared first so it outlives the scene).
    std::unique_ptr<engine::Mesh> cube;
    GameFixture fixture;
    GameScenario scenario;
    engine::Material fireballMaterial;
    engine::Material normalMaterial;

    game::GameController* controller = nullptr;
    game::CameraController* camera = nullptr;
    engine::Transform* poolParent = nullptr;
    engine::Image* fireballTimer = nullptr;
    engine::Image* speedTimer = nullptr;
    game::Level* level = nullptr;
    engine::GameObject* ground = nullptr;
    game::Player* player = nullptr;
    VehicleParts vehicle;

private:
    void BuildSolidParts(engine::GameObject& root);
    game::Cannon& BuildCannon(engine::GameObject& parent, const CannonModel& model, bool solid);
    void BuildLauncher(engine::GameObject& root, const LauncherSetup& setup);

    float _frame;
    bool _inertController = false;
};

}  // namespace testing_support
