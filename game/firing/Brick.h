#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ConstantForce;
class Rigidbody;
}  // namespace engine

namespace game {

class Structure;

// One loose physics brick of a wall or tower. A standing brick is held by its body's
// constraints (level content), sits on layer "Obstacle" (the aim sees it) and is tagged
// "Brick". Knocked out, it is freed, pushed the way its structure faces with a random spread,
// spun, shrunk, may drop a coin, and moves to layer "Brick". A struck structure presses its
// standing bricks down (Fall) until each has come to rest vertically.
//
// Content: a Rigidbody with constraints and a ConstantForce on the same object, placed as a
// direct child of the object that carries its Structure.
//
// Hooks: Awake finds body, force and structure; Update watches a settling brick.
class Brick : public engine::Component {
    COMPONENT_TYPE(Brick)
public:
    bool AlreadyHit() const { return _alreadyHit; }

    // Knocks the brick out (once). `collapse` only frees it where it stands; otherwise it is
    // flung, spun, shrunk and may drop a coin, twice as hard when the vehicle drove into it.
    void Hit(bool byPlayer, bool collapse);
    // A standing brick starts settling under the strong downward force.
    void Fall();

    void Awake() override;
    void Update() override;

private:
    static constexpr glm::vec3 _downForce{0.0f, -40.0f, 0.0f};     // settling, newtons
    static constexpr glm::vec3 _gravityForce{0.0f, -9.81f, 0.0f};  // once settled

    // The push across the ground, from the structure's facing (random spread across it).
    glm::vec2 Push();
    void DropCoin();

    Structure* _structure = nullptr;  // an ancestor (or this object)
    engine::Rigidbody* _myBody = nullptr;
    engine::ConstantForce* _myCForce = nullptr;
    bool _alreadyHit = false;
    float _downTimer = 0.0f;
};

}  // namespace game
