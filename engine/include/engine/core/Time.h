#pragma once

#include <cstdint>

namespace engine {

// Frame timing of a scene. The caller of Scene::Tick supplies the unscaled delta; nothing
// under engine/ or game/ reads a wall clock.
struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;          // 0 freezes game time (the social SDK hides the game)
    double time = 0.0;               // scaled seconds since the scene started
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;  // physics step
    int maxFixedStepsPerFrame = 5;
};

}  // namespace engine
