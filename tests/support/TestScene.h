#pragma once

#include "engine/core/Scene.h"

namespace testing_support {

// Steps a scene with a fixed frame time, as the headless runner does.
inline void StepFrames(engine::Scene& scene, int frames, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < frames; ++i)
        scene.Tick(dt);
}

inline void StepSeconds(engine::Scene& scene, float seconds, float dt = 1.0f / 30.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    StepFrames(scene, frames, dt);
}

}  // namespace testing_support
