#pragma once

// A small run of the game for the track tests, the test world configured so: a game controller
// (awake, as in the game scene) with its camera
// rig, the two power-up timer bars and a pool parent; a level with a straight track from x = -7
// to x = 80 along +X, ground, and the finish meter at its end; the "Particles"/"DustBig" and
// "Generic"/"Coin" pools; the audio controller with the game's clips and its "Audio" pool (sound
// on: every sound played shows as a voice of its clip); and, on Start, a vehicle spawned at the
// start of the track the way the level spawning does it.
//
//   TrackWorld world;                 // the level is still under construction here
//   world.AddGate({10, 0, 0}, GateType::GainPower);
//   game::Player& player = world.Start();   // every Awake runs; the vehicle rolls at speed 3
//   world.Step(0.5f);
//
// The vehicle (the test world's solid one, `vehicle` its parts), seen from its own axes (+Z is the
// direction of travel, the root on the track):
//   chassis  the root's solid box: y 0..0.4, z -1..1 (it knocks bricks away)
//   body     a child with its own kinematic body and the contact relay: y 0.55..1.35,
//            z -0.4..0.8 (a crash happens here)
//   sensor   the height check's trigger: y 0.55..0.95, z 0..1.2
//   cannons  model (power 0, range 0) shown, (0, 1) and (1, 0) hidden, with the launcher
//   cabin    a box on top at the back and the wheel: the parts its break-up throws off

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/session/Constants.h"
#include "game/words/Tags.h"
#include "support/GameWorld.h"

namespace engine {
class BoxCollider;
}  // namespace engine

namespace game {
class Brick;
class Gate;
class Player;
class PowerBox;
class Structure;
}  // namespace game

namespace track_test {

class TrackWorld : public testing_support::GameWorld {
public:
    static constexpr float kTrackStartX = -7.0f;
    static constexpr float kTrackEndX = 80.0f;
    static constexpr float kBrickSize = 0.5f;  // wall bricks are cubes of this edge
    static constexpr float kStep = 0.01f;

    TrackWorld();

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

    // One-shot sounds of the clip named `clip` playing now.
    int Playing(const char* clip);

private:
    engine::GameObject& LevelObject();
    void BuildPools();
    void BuildAudio();
};

}  // namespace track_test
