#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

#include "engine/core/Math.h"

namespace engine {
namespace {

// GLM 0.9.9's bounceEaseInOut starts at 0.5 (its first half bounces the wrong way round), so
// it is put together here from GLM's own in and out halves.
float InOutBounce(float a) {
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
            return glm::sineEaseIn(a);
        case Ease::OutSine:
            return glm::sineEaseOut(a);
        case Ease::InOutSine:
            return glm::sineEaseInOut(a);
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
            return glm::exponentialEaseIn(a);
        case Ease::OutExpo:
            return glm::exponentialEaseOut(a);
        case Ease::InOutExpo:
            return glm::exponentialEaseInOut(a);
        case Ease::InCirc:
            return glm::circularEaseIn(a);
        case Ease::OutCirc:
            return glm::circularEaseOut(a);
        case Ease::InOutCirc:
            return glm::circularEaseInOut(a);
        case Ease::InElastic:
            return glm::elasticEaseIn(a);
        case Ease::OutElastic:
            return glm::elasticEaseOut(a);
        case Ease::InOutElastic:
            return glm::elasticEaseInOut(a);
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
    return a;
}

}  // namespace engine
