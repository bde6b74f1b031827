#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

class PhysicsWorld;
struct PhysicsRecord;

// A simulated body. Its shape is the compound of the solid colliders on its object and on
// descendants that have no Rigidbody of their own; its origin is the object's position.
//
// Dynamic bodies (the default) are moved by the simulation: after each physics step the
// object's transform is set from the body. Moving the transform from code teleports the body
// (its velocity is kept). Kinematic bodies follow their transform each step and push dynamic
// bodies out of the way with the velocity of that motion (the vehicle is one).
//
// Bodies at rest fall asleep after 0.7 s below 0.8 m/s and 1 rad/s, together with the bodies
// they touch (a heap sleeps once all of it is still; two heaps apart sleep apart). A sleeping
// body reads a velocity of exactly zero and costs nearly nothing. Forces, torques, velocity
// changes, constraint changes, teleports and a touch from an awake body wake it, and what
// leans on it wakes with it; one woken that then touches nothing (its support gone) falls for
// its own 0.7 s before it may sleep again.
//
// Settings may be changed at any time, also while the body is in the world. Values are
// checked: a non-finite vector, a negative drag or a mass <= 0 is logged (naming the object)
// and ignored.
class Rigidbody : public Component {
    COMPONENT_TYPE(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }  // kilograms
    void SetMass(float mass);
    // Linear and angular drag: per fixed step the velocity is scaled by max(0, 1 - drag * step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    // Enters the world asleep (each time it is enabled, if it is not moving): a wall built at
    // rest stays still and costs nothing until something touches it, instead of settling
    // brick on brick for the first fraction of a second. Content field "sleepAtStart".
    bool SleepsAtStart() const { return _sleepAtStart; }
    void SetSleepAtStart(bool sleepAtStart) { _sleepAtStart = sleepAtStart; }
    bool IsKinematic() const { return _isKinematic; }
    // Switching to dynamic starts the body at rest; switching to kinematic stops it.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    // Frozen axes (world axes): forces, impulses, contacts and velocities set from code leave
    // a frozen axis alone. Changing them wakes the body.
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    void ClearConstraints() { SetConstraints(RigidbodyConstraints::None); }

    CollisionDetectionMode DetectionMode() const { return _detectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);

    // m/s and rad/s, world axes. Exactly zero while asleep. A kinematic body reads the motion
    // of its last step (zero after a step in which its transform did not move).
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 angularVelocity);

    // Through the centre of the body; see ForceMode for the units. No effect on a kinematic
    // body or one that is not in the world.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // True while the body takes part in the simulation.
    bool IsInWorld() const { return _record != nullptr; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool CheckFinite(glm::vec3 v, const char* what) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _sleepAtStart = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;

    // Velocities kept while the body is out of the world, handed to it when it enters.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};

    PhysicsWorld* _world = nullptr;
    PhysicsRecord* _record = nullptr;
};

}  // namespace engine
