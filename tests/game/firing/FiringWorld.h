#pragma once

// A firing range for the firing tests, the test world configured so: an inert game controller
// (its start-up and level spawning do not run) with a pool parent and the two ball materials; a
// level object; a flat ground whose top is at y = 0; the "Generic" ("Coin", "Crack") and
// "Particles" ("Dust", "DustBig", "CoinSparkle") pools; and a ball template.
//
//   FiringWorld world;
//   game::Structure& wall = world.AddWall(6.0f, 3, 4);      // face at z = 6
//   game::Player& player = world.SpawnVehicle({0, 1, 0}, 12.0f);
//   world.controller->gameState = GameState::Playing;
//   world.Step(1.0f);
//
// Directions: the range runs along +Z; the vehicle sits at the origin facing +Z.

#include "engine/core/Math.h"
#include "game/session/Constants.h"
#include "support/GameWorld.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {
class Brick;
class LauncherFPS;
class Player;
class Projectile;
class Structure;
}  // namespace game

namespace firing_test {

using testing_support::kBallSizes;
constexpr float kBrickEdge = 0.5f;                    // wall bricks are cubes
constexpr glm::vec3 kBrickForce{0.0f, -9.81f, 0.0f};  // a standing brick's constant force
// "Dust" and "DustBig" burst once and stop after 0.1 s of emission plus this particle life.
constexpr float kDustLifetime = 0.3f;

class FiringWorld : public testing_support::GameWorld {
public:
    static constexpr float kStep = 1.0f / 30.0f;

    explicit FiringWorld(const char* groundName = "Road", uint64_t seed = 1);

    // A wall across the range: `columns` x `rows` bricks standing on the ground, centred on
    // x = 0, its face toward the vehicle at z = faceZ, `depth` bricks thick. Bricks start
    // asleep, as a settled level's do.
    game::Structure& AddWall(float faceZ, int columns, int rows,
                             game::Constants::Direction facing = game::Constants::Direction::minusZ,
                             int depth = 1);
    // One brick held in place by frozen constraints (no gravity settling), under a structure
    // of its own facing `facing`.
    game::Brick& AddHeldBrick(
        glm::vec3 center, game::Constants::Direction facing = game::Constants::Direction::plusZ);
    // A static box tagged "Brick" on layer "Obstacle" under an empty structure: the aim sees a
    // brick there, and nothing ever knocks it out.
    engine::GameObject& AddTarget(glm::vec3 center, glm::vec3 size);

    // The test world's vehicle with one cannon model (power 0, range 0) and the launcher whose
    // muzzle sits at `muzzle` looking along +Z pitched down by `pitchDown` degrees, firing the
    // range's balls. Spawned on the level; the state stays LevelInit until a test sets it.
    game::Player& SpawnVehicle(glm::vec3 muzzle, float force, float pitchDown = 0.0f,
                               float fireSpeed = 0.5f);
    game::LauncherFPS& Launcher() const;

    // A ball made from the template under the level and launched from `from` along `direction`.
    game::Projectile& LaunchBall(glm::vec3 from, glm::vec3 direction, float speed,
                                 float size = 1.0f, glm::vec3 exploderScale = glm::vec3(5.0f),
                                 bool fireball = false);

    // Projectiles made so far (the level's children that carry one).
    int ProjectileCount() const;

    const engine::Template* ball = nullptr;
    engine::Transform* launchPoint = nullptr;  // a spare muzzle for LaunchBall

private:
    void BuildPools();
    engine::GameObject& NewStructure(const char* name, game::Constants::Direction facing);
    game::Brick& NewBrick(engine::GameObject& structure, glm::vec3 center, bool held);
};

}  // namespace firing_test
