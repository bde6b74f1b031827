#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Transform;

// Moves a transform toward an end position in hops (Tweens::Jump). The horizontal path
// follows the ease; the hops follow the pass's time, each a parabola of `power` up along Y
// (world Y, or the parent's Y for a local jump) that peaks halfway through its share of the
// time, so equal hops take equal time whatever the ease.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& transform, bool world, glm::vec3 end, float power, int jumps,
               bool snapping);

    void Begin(Scene& scene) override;
    void Apply(float eased, float linear) override;

private:
    void Set(glm::vec3 position);

    Transform* _transform;
    glm::vec3 _start{0.0f};
    glm::vec3 _end;
    float _power;
    int _jumps;
    bool _world;
    bool _snapping;
};

}  // namespace engine
