#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Values a generic tween can interpolate.
template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// Blends a to b; t may leave 0..1 (overshooting eases). t == 0 gives a and t == 1 gives b
// bit for bit, so a finished tween lands exactly on its end value.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}
// Rotations turn the shortest way (slerp).
template <>
inline glm::quat TweenLerp(const glm::quat& a, const glm::quat& b, float t) {
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return Slerp(a, b, t);
}

// A value read through a getter and written through a setter. The getter and setter are
// called only while the tween's target is alive, so they may capture it by pointer.
template <class T, class Get, class Set>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Get get, Set set, T end) : _get(std::move(get)), _set(std::move(set)), _end(end) {}

    void Begin(Scene&) override { _start = _get(); }
    void Apply(float eased, float) override { _set(TweenLerp(_start, _end, eased)); }

private:
    Get _get;
    Set _set;
    T _start{};
    T _end;
};

}  // namespace engine
