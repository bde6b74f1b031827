#pragma once

#include <cstdint>

namespace engine {

// Easing curves of a tween pass. Each maps the pass's time fraction 0..1 to a progress
// fraction that starts at 0 and ends at 1 (Back and Elastic overshoot on the way). The curves
// are GLM's (glm/gtx/easing.hpp); this enum only names them for game code and content.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween starts with this ease unless it is told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's progress at time fraction t; t is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
