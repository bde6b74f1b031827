#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// Pushes the Rigidbody on the same object with `force` (newtons, world axes) during every
// physics step, on top of gravity. `force` may be changed at any time. A sleeping body is not
// woken by it (it stays asleep until something else wakes it).
class ConstantForce : public Component {
    COMPONENT_TYPE(ConstantForce)
public:
    glm::vec3 force{0.0f};

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    bool _reportedNonFinite = false;
    // The body's physics record as last found, by slot and serial (serials are never reused,
    // so a match is still the same record): spares a component search per force and step.
    uint32_t _recordSlot = UINT32_MAX;
    uint32_t _recordSerial = 0;
};

}  // namespace engine
