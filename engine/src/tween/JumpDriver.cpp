/*
 * Computes a hopping path from the position read in Begin to a fixed end, so Begin has to run
 * before Apply. Apply blends the two positions by the eased value, lifts Y by the linear one, and
 * writes through Set in world or local space.
 */
#include "JumpDriver.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

JumpDriver::JumpDriver(Transform& transform, bool world, glm::vec3 end, float power, int jumps,
                       bool snapping)
    : _transform(&transform),
      _end(end),
      _power(power),
      _jumps(jumps < 1 ? 1 : jumps),
      _world(world),
      _snapping(snapping) {}

void JumpDriver::Begin(Scene&) {
    _start = _world ? _transform->Position() : _transform->LocalPosition();
}

void JumpDriver::Apply(float eased, float linear) {
    // The two ends are set exactly, snapping or not.
    if (linear == 1.0f && eased == 1.0f)
        return Set(_end);
    if (linear == 0.0f && eased == 0.0f)
        return Set(_start);
    glm::vec3 p = TweenLerp(_start, _end, eased);
    float hops = linear * static_cast<float>(_jumps);
    float h = hops - std::floor(hops);  // 0..1 through the current hop
    // With 2 jumps at linear 0.25, h is 0.5 and the lift is 4 * 0.5 * 0.5 = 1 times _power, the
    // top of the first hop.
    p.y += _power * 4.0f * h * (1.0f - h);
    if (_snapping)
        p = glm::round(p);
    Set(p);
}

void JumpDriver::Set(glm::vec3 position) {
    if (_world) {
        _transform->SetPosition(position);
    } else {
        _transform->SetLocalPosition(position);
    }
}

}  // namespace engine
