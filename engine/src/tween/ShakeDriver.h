#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Transform;

// Jitters a transform's local rotation or local position around its start
// (Tweens::ShakeRotation, Tweens::ShakePosition).
//
// The shake is a chain of keyframes, `vibrato` per second (at least two): each keyframe is an
// offset of up to `strength` per axis (Euler degrees for a rotation, the parent's units for a
// position), the next pointing roughly the other way (`randomness` degrees of freedom around
// the exact opposite), with the amplitude falling linearly to 0 when fading out; the last
// keyframe is no offset at all, so the shake ends exactly where it started. The shaken value
// moves linearly from keyframe to keyframe.
// Each keyframe is drawn from its own stream seeded from one scene.Random() draw, so the
// shake looks the same at any frame rate and any point can be evaluated on its own.
class ShakeDriver final : public TweenDriver {
public:
    enum class Shaken { LocalRotation, LocalPosition };

    ShakeDriver(Transform& transform, Shaken shaken, float duration, glm::vec3 strength,
                int vibrato, float randomness, bool fadeOut);

    void Begin(Scene& scene) override;
    void Apply(float eased, float linear) override;

private:
    glm::vec3 Offset(int keyframe) const;
    glm::vec3 Direction(int keyframe) const;
    glm::vec3 OnShakenAxes(glm::vec3 v) const;

    Transform* _transform;
    Shaken _shaken;
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _strength;
    glm::vec3 _firstDirection{0.0f};
    uint32_t _seed = 0;
    int _keyframes;
    float _randomness;
    bool _fadeOut;
};

}  // namespace engine
