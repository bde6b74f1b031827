#pragma once

// Physics scenes shared by the physics tests and benchmarks, so both measure the same thing.
// Layouts are plain data (positions, shots) so the raw Bullet baseline in bench/ can build the
// same scene without our bridge.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Tags.h"

namespace engine {
class GameObject;
class Rigidbody;
class Scene;
struct Collision;
}  // namespace engine

namespace testing_support {

// The layers scenarios put their objects on. They carry the game's numbers (a game test holds
// them equal to game/words/GameLayers.h) so that benchmarks and game tests see a scenario on
// the game's layers, while the engine's own tests use them without depending on the game.
struct ScenarioLayers {
    static constexpr int kGround = engine::Layers::kFirstGameLayer;
    static constexpr int kObstacle = kGround + 1;  // standing bricks
    static constexpr int kBrick = kGround + 2;     // loose bricks
    static constexpr int kPlayer = kGround + 3;
    static constexpr int kTrigger = kGround + 4;
    static constexpr int kEffect = kGround + 5;  // balls
};

// Tags of scenario objects: the game's brick tag (held equal to game::Tag::Brick by a game test)
// and one for balls, which the game does not tag.
struct ScenarioTags {
    static constexpr engine::TagId kBrick = engine::Tags::kFirstGameTag;
    static constexpr engine::TagId kBall = 0x7F00;
};

// A straight wall in the XY plane: bricks laid along +X from `origin` (the centre of the bottom
// row's first brick's bottom face), rows stacked upward.
struct BrickWall {
    int width = 20;
    int height = 15;
    glm::vec3 brickSize{1.0f, 0.5f, 0.5f};
    glm::vec3 origin{0.0f};
    bool staggered = true;  // odd rows shifted half a brick along X
    float mass = 1.0f;
};

constexpr float kGroundHalfSize = 60.0f;  // metres; the ground's top face is at y = 0
constexpr float kGroundThickness = 1.0f;
constexpr float kBallRadius = 0.2f;
constexpr float kBallMass = 1.0f;

// Centre of every brick, bottom row first, each row along +X.
std::vector<glm::vec3> BrickPositions(const BrickWall& wall);

// A static box on layer Ground whose top face is at y = 0.
engine::GameObject& AddGround(engine::Scene& scene);

// Bricks as level content sets them up: tag Brick, layer Obstacle, a BoxCollider of the
// brick's size, a Rigidbody of the wall's mass with positions frozen in x/z and rotation
// frozen. With `asleep` the wall starts settled (every brick asleep).
std::vector<engine::Rigidbody*> BuildBrickWall(engine::Scene& scene, const BrickWall& wall,
                                               bool asleep = false);

// A cannon ball: tag Ball, layer Effect, a sphere of kBallRadius, kBallMass, continuous
// dynamic detection, moving at `velocity`.
engine::Rigidbody& LaunchBall(engine::Scene& scene, glm::vec3 origin, glm::vec3 velocity);

// One shot of a volley: fired `time` seconds after the volley starts.
struct BallShot {
    float time;
    glm::vec3 origin;
    glm::vec3 velocity;
};

// `count` shots, one every `interval` seconds, at about `speed` m/s from `distance` metres in
// front of the wall (its -Z side), aimed (gravity included) at bricks spread over its face.
std::vector<BallShot> VolleyAtWall(const BrickWall& wall, int count, float interval, float speed,
                                   float distance = 8.0f);

// Where a projectile launched at `velocity` is after `t` seconds under `gravity`.
inline glm::vec3 ArcPoint(glm::vec3 origin, glm::vec3 velocity, glm::vec3 gravity, float t) {
    return origin + velocity * t + 0.5f * gravity * t * t;
}

// What the game's bricks do when a ball hits them: let go of their constraints.
class ReleaseWhenHit : public engine::Component {
    COMPONENT_TYPE(ReleaseWhenHit)
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace testing_support
