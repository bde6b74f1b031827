/*
 * Maps a tween's progress to an eased value. EvaluateEase clamps the input to 0..1 and picks the
 * curve: the polynomial, circular, back and bounce shapes come from GLM, while the sine,
 * exponential and elastic ones are built here on the portable functions. Back and elastic results
 * can leave 0..1, so a caller cannot treat the result as bounded.
 */
#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kHalfPi = glm::half_pi<float>();

// GLM's sine, exponential and elastic curves call the C library's sin and pow, which differ
// between builds; these are the same curves on functions that give the same bits everywhere.
float SineIn(float a) {
    // A quarter of a sine wave shifted up: a = 0 gives sin(-90 degrees) + 1 = 0, and a = 1 gives
    // sin(0) + 1 = 1.
    return portable::Sin((a - 1.0f) * kHalfPi) + 1.0f;
}
float SineOut(float a) {
    return portable::Sin(a * kHalfPi);
}
float SineInOut(float a) {
    // Half a cosine period turned over: 0 at the start, 0.5 halfway, 1 at the end.
    return 0.5f * (1.0f - portable::Cos(a * kPi));
}
float PowerOfTwo(float exponent) {
    return portable::Pow(2.0f, exponent);
}
float ExponentialIn(float a) {
    // At a = 0 the power would be 2^-10, about 0.001, so the start is returned as it is.
    return a <= 0.0f ? a : PowerOfTwo(10.0f * (a - 1.0f));
}
float ExponentialOut(float a) {
    // The mirrored case: at a = 1 the formula would stop at 1 - 2^-10, so the end is returned
    // exactly.
    return a >= 1.0f ? a : 1.0f - PowerOfTwo(-10.0f * a);
}
float ExponentialInOut(float a) {
    // Two halves that meet at 0.5: a = 0.25 gives 0.5 * 2^-5 = 0.0156, and a = 0.75 gives 1 -
    // 0.0156 = 0.9844.
    if (a < 0.5f)
        return 0.5f * PowerOfTwo(20.0f * a - 10.0f);
    return -0.5f * PowerOfTwo(-20.0f * a + 10.0f) + 1.0f;
}
float ElasticIn(float a) {
    // Thirteen quarter turns of a sine under a growing envelope. The value swings around 0 and
    // ends on sin(1170 degrees) * 2^0 = 1.
    return portable::Sin(13.0f * kHalfPi * a) * PowerOfTwo(10.0f * (a - 1.0f));
}
float ElasticOut(float a) {
    // Starts at sin(-1170 degrees) + 1 = 0, then swings around 1 while the envelope shrinks.
    return portable::Sin(-13.0f * kHalfPi * (a + 1.0f)) * PowerOfTwo(-10.0f * a) + 1.0f;
}
float ElasticInOut(float a) {
    // Runs 0..2, so the second half uses twice - 1 as its own 0..1. At a = 0.5 that half gives 0.5
    // * (-1 + 2) = 0.5, where the first half arrives.
    float twice = 2.0f * a;
    if (a < 0.5f)
        return 0.5f * portable::Sin(13.0f * kHalfPi * twice) * PowerOfTwo(10.0f * (twice - 1.0f));
    return 0.5f * (portable::Sin(-13.0f * kHalfPi * ((twice - 1.0f) + 1.0f)) *
                       PowerOfTwo(-10.0f * (twice - 1.0f)) +
                   2.0f);
}

// GLM 0.9.9's bounceEaseInOut starts at 0.5 (its first half bounces the wrong way round), so
// it is put together here from GLM's own in and out halves.
float InOutBounce(float a) {
    // The in curve is squeezed into 0..0.5 and the out curve into 0.5..1, so a = 0.75 gives 0.5 *
    // bounceEaseOut(0.5) + 0.5.
    if (a < 0.5f)
        return 0.5f * glm::bounceEaseIn(a * 2.0f);
    return 0.5f * glm::bounceEaseOut(a * 2.0f - 1.0f) + 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // GLM's curves are defined on 0..1 only (they assert it).
    float a = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return glm::linearInterpolation(a);
        case Ease::InSine:
            return SineIn(a);
        case Ease::OutSine:
            return SineOut(a);
        case Ease::InOutSine:
            return SineInOut(a);
        case Ease::InQuad:
            return glm::quadraticEaseIn(a);
        case Ease::OutQuad:
            return glm::quadraticEaseOut(a);
        case Ease::InOutQuad:
            return glm::quadraticEaseInOut(a);
        case Ease::InCubic:
            return glm::cubicEaseIn(a);
        case Ease::OutCubic:
            return glm::cubicEaseOut(a);
        case Ease::InOutCubic:
            return glm::cubicEaseInOut(a);
        case Ease::InQuart:
            return glm::quarticEaseIn(a);
        case Ease::OutQuart:
            return glm::quarticEaseOut(a);
        case Ease::InOutQuart:
            return glm::quarticEaseInOut(a);
        case Ease::InQuint:
            return glm::quinticEaseIn(a);
        case Ease::OutQuint:
            return glm::quinticEaseOut(a);
        case Ease::InOutQuint:
            return glm::quinticEaseInOut(a);
        case Ease::InExpo:
            return ExponentialIn(a);
        case Ease::OutExpo:
            return ExponentialOut(a);
        case Ease::InOutExpo:
            return ExponentialInOut(a);
        case Ease::InCirc:
            return glm::circularEaseIn(a);
        case Ease::OutCirc:
            return glm::circularEaseOut(a);
        case Ease::InOutCirc:
            return glm::circularEaseInOut(a);
        case Ease::InElastic:
            return ElasticIn(a);
        case Ease::OutElastic:
            return ElasticOut(a);
        case Ease::InOutElastic:
            return ElasticInOut(a);
        case Ease::InBack:
            return glm::backEaseIn(a);
        case Ease::OutBack:
            return glm::backEaseOut(a);
        case Ease::InOutBack:
            return glm::backEaseInOut(a);
        case Ease::InBounce:
            return glm::bounceEaseIn(a);
        case Ease::OutBounce:
            return glm::bounceEaseOut(a);
        case Ease::InOutBounce:
            return InOutBounce(a);
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return a;
}

}  // namespace engine
