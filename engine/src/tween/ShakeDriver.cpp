/*
 * Computes a random jitter that can be evaluated at any progress value. Begin has to run first: it
 * stores the start pose, draws one seed and picks the first direction. Apply blends the offsets of
 * two neighbouring keyframes; Offset scales what Direction returns, and Direction rebuilds its
 * random stream from the seed and the index, so a keyframe comes out the same on each call.
 */
#include "ShakeDriver.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

glm::vec3 RandomUnitVector(Random& random) {
    float z = random.Range(-1.0f, 1.0f);
    float angle = random.Range(0.0f, glm::two_pi<float>());
    // A uniform z with a uniform angle spreads directions evenly over the sphere. The max keeps
    // rounding from putting a negative number under the root.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * portable::Cos(angle), r * portable::Sin(angle), z};
}

}  // namespace

ShakeDriver::ShakeDriver(Transform& transform, Shaken shaken, float duration, glm::vec3 strength,
                         int vibrato, float randomness, bool fadeOut)
    : _transform(&transform),
      _shaken(shaken),
      _strength(strength),
      _keyframes(std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration))),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)),
      _fadeOut(fadeOut) {}

void ShakeDriver::Begin(Scene& scene) {
    _startRotation = _transform->LocalRotation();
    _startPosition = _transform->LocalPosition();
    _seed = scene.Random().NextU32();
    Random random(_seed);
    _firstDirection = OnShakenAxes(RandomUnitVector(random));
    // A draw almost wholly along still axes leaves too little to normalise, so the diagonal of the
    // shaken axes takes over.
    if (glm::length2(_firstDirection) < 1e-12f)
        _firstDirection = OnShakenAxes(glm::vec3(1.0f));
    // With zero strength on all axes the vector stays zero, and normalising it would give NaN.
    if (glm::length2(_firstDirection) > 0.0f)
        _firstDirection = glm::normalize(_firstDirection);
}

void ShakeDriver::Apply(float eased, float) {
    glm::vec3 offset(0.0f);
    if (eased > 0.0f && eased < 1.0f) {
        float at = eased * static_cast<float>(_keyframes);
        int keyframe = static_cast<int>(at);
        float blend = at - static_cast<float>(keyframe);
        // The index runs one behind: with 10 keyframes, eased 0.25 gives at = 2.5, halfway between
        // keyframes 1 and 2. While at is below 1, the blend starts from keyframe -1, which has no
        // offset.
        offset = Offset(keyframe - 1) * (1.0f - blend) + Offset(keyframe) * blend;
    }
    if (_shaken == Shaken::LocalRotation)
        _transform->SetLocalRotation(_startRotation * Euler(offset));
    else
        _transform->SetLocalPosition(_startPosition + offset);
}

glm::vec3 ShakeDriver::Offset(int keyframe) const {
    int last = _keyframes - 1;
    if (keyframe < 0 || keyframe >= last)
        return glm::vec3(0.0f);
    // With 10 keyframes last is 9, so keyframe 3 fades to 1 - 3/9 = 0.67.
    float amplitude =
        _fadeOut ? 1.0f - static_cast<float>(keyframe) / static_cast<float>(last) : 1.0f;
    return _strength * Direction(keyframe) * amplitude;
}

glm::vec3 ShakeDriver::Direction(int keyframe) const {
    glm::vec3 base = keyframe % 2 == 0 ? _firstDirection : -_firstDirection;
    if (_randomness <= 0.0f || keyframe == 0)
        return base;
    Random random(static_cast<uint64_t>(_seed) + static_cast<uint64_t>(keyframe));
    float angle = glm::radians(random.Range(0.0f, _randomness));
    // The cross product is perpendicular to base, so the turn is by the full angle. A draw almost
    // parallel to base gives no usable axis.
    glm::vec3 axis = glm::cross(base, RandomUnitVector(random));
    if (glm::length2(axis) < 1e-12f)
        return base;
    glm::vec3 turned = OnShakenAxes(AngleAxis(angle, glm::normalize(axis)) * base);
    if (glm::length2(turned) < 1e-12f)
        return base;
    return glm::normalize(turned);
}

// Keeps only the axes that shake, so a shake about one axis uses its whole strength.
glm::vec3 ShakeDriver::OnShakenAxes(glm::vec3 v) const {
    return {_strength.x != 0.0f ? v.x : 0.0f, _strength.y != 0.0f ? v.y : 0.0f,
            _strength.z != 0.0f ? v.z : 0.0f};
}

}  // namespace engine
