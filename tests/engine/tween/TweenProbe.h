#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

// A component with one tweened float that records what the tween does to it.
class Probe : public engine::Component {
    COMPONENT_TYPE(Probe)
public:
    float value = 0.0f;
    int reads = 0;
    std::vector<float> writes;
    std::vector<int64_t> writeFrames;
    int completions = 0;

    void Done() { ++completions; }

    // A float tween of `value` with counting getter and setter.
    engine::Tween TweenValue(float end, float duration) {
        return scene().System<engine::Tweens>().To(
            *this,
            [this] {
                ++reads;
                return value;
            },
            [this](float v) {
                value = v;
                writes.push_back(v);
                writeFrames.push_back(scene().Time().frameCount);
            },
            end, duration);
    }
};

inline Probe& MakeProbe(engine::Scene& scene, const char* name = "Probe") {
    return *scene.CreateObject(name).AddComponent<Probe>();
}

}  // namespace tween_test
