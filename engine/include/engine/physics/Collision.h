#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a contact that has just begun, as seen from
// the object whose hook runs. The pointers stay valid for the rest of the frame.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, or null if static
    glm::vec3 point{0.0f};             // world contact point, metres
    glm::vec3 normal{0.0f};            // unit, from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // other's velocity minus this one's before the step, m/s
};

}  // namespace engine
