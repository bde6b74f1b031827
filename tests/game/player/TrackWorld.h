#pragma once

// A small run of the game built in code for the track tests: a game controller with its camera
// rig, the two power-up timer bars and a pool parent; a level with a straight track from x = -7
// to x = 80 along +X, ground, and the finish meter at its end; the "Particles"/"DustBig" and
// "Generic"/"Coin" pools; and, on Start, a vehicle spawned at the start of the track the way the
// level spawning does it.
//
//   TrackWorld world;                 // the level is still under construction here
//   world.AddGate({10, 0, 0}, GateType::GainPower);
//   game::Player& player = world.Start();   // every Awake runs; the vehicle rolls at speed 3
//   world.Step(0.5f);
//
// The vehicle, seen from its own axes (+Z is the direction of travel, the root on the track):
//   chassis  the root's solid box: y 0..0.4, z -1..1 (it knocks bricks away)
//   body     a child with its own kinematic body and the contact relay: y 0.55..1.35,
//            z -0.4..0.8 (a crash happens here)
//   sensor   the height check's trigger: y 0.55..0.95, z 0..1.2
//   cannons  model (power 0, range 0) shown, (0, 1) and (1, 0) hidden, with the launcher

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "game/session/Constants.h"
#include "game/words/Tags.h"
#include "support/GameFixture.h"
#include "support/GameScenario.h"

namespace engine {
class BoxCollider;
class Collider;
class Image;
class ParticleSystem;
class Scene;
struct Mesh;
}  // namespace engine

namespace game {
class Brick;
class CameraController;
class Cannon;
class ETFXRotation;
class GameController;
class Gate;
class HeightCheck;
class LauncherFPS;
class Level;
class Player;
class PlayerEvents;
class PowerBox;
class Structure;
}  // namespace game

namespace track_test {

class TrackWorld {
public:
    static constexpr float kTrackStartX = -7.0f;
    static constexpr float kTrackEndX = 80.0f;
    static constexpr float kBrickSize = 0.5f;  // wall bricks are cubes of this edge

    TrackWorld();
    ~TrackWorld();
    TrackWorld(const TrackWorld&) = delete;
    TrackWorld& operator=(const TrackWorld&) = delete;

    // ---- level content (gates must come before Start: the level lists its gates at creation)
    // A trigger box across the track at world x, tagged `tag`.
    engine::BoxCollider& AddMarker(game::Tag tag, float x);
    // The level's start trigger at world x: off until the vehicle switches it on.
    engine::BoxCollider& AddStartLine(float x);
    // A gate in the level (child 0 description, 1 panel, 2 sign, 3 motes, 6 title); `configure`
    // sets its fields before it wakes.
    game::Gate& AddGate(glm::vec3 position, game::Constants::GateType type,
                        const std::function<void(game::Gate&)>& configure = {});
    game::PowerBox& AddPowerBox(float x, game::Constants::PowerUp powerUp, int effects);

    // ---- after Start too
    // A wall across the track whose face toward the vehicle is at world x: `rows` rows of three
    // bricks standing on the ground (row 0 at chassis height, row 1 at sensor height).
    game::Structure& AddWall(float faceX, int rows);
    // One brick held in the air by its constraints, centred at `center`, of edge 0.3, under a
    // structure of its own.
    game::Brick& AddHeldBrick(glm::vec3 center);

    // Ends the level's construction (every Awake runs) and spawns the vehicle.
    game::Player& Start();

    engine::Scene& Scene() { return fixture.Scene(); }
    void Step(float seconds, float dt = kStep);
    // Steps until `done` holds (checked after each frame) or `limit` seconds have passed;
    // returns the seconds stepped, or a negative value when `done` never held.
    float StepUntil(const std::function<bool()>& done, float limit, float dt = kStep);
    // Instances of a pooled object that are out of their pool now.
    int SpawnedCount(std::string_view pool, std::string_view object);

    static constexpr float kStep = 0.01f;

    // The mesh every solid part shows (owned here; declared first so it outlives the scene).
    std::unique_ptr<engine::Mesh> cube;
    testing_support::GameFixture fixture;
    testing_support::GameScenario scenario;

    game::GameController* controller = nullptr;
    game::CameraController* camera = nullptr;
    game::Level* level = nullptr;
    engine::Image* fireballTimer = nullptr;
    engine::Image* speedTimer = nullptr;

    // The vehicle, once started.
    game::Player* player = nullptr;
    engine::BoxCollider* chassis = nullptr;
    game::PlayerEvents* relay = nullptr;
    game::HeightCheck* sensor = nullptr;
    game::ETFXRotation* wheel = nullptr;
    game::Cannon* cannon = nullptr;  // the model shown at spawn (power 0, range 0)
    game::LauncherFPS* launcher = nullptr;
    engine::ParticleSystem* powerUpParticle = nullptr;
    engine::ParticleSystem* powerDownParticle = nullptr;

private:
    engine::GameObject& LevelObject();
    void BuildPools();
    void BuildVehicle();
};

}  // namespace track_test
