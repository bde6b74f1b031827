#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/words/PoolNames.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// A pooled one-shot sound player: the object "ClipEffect" of the pool "Audio", carrying an
// AudioSource. The audio controller spawns one per effect and calls Spawned; the object goes
// back to its pool by itself 0.1 s after its clip has ended.
//
// Hooks: Awake finds the AudioSource of the same object.
class ClipEffect : public engine::Component {
    COMPONENT_TYPE(ClipEffect)
public:
    static constexpr std::string_view kPool = PoolNames::kAudio;
    static constexpr std::string_view kObjectName = PoolNames::kClipEffect;
    // Seconds the object stays out of the pool after the clip's length (at pitch 1).
    static constexpr float kReturnMargin = 0.1f;

    // Plays the clip once at the given volume (0..1) and pitch, after stopping whatever the
    // reused object still played, and schedules the return to the pool ("DestroyClip").
    void Spawned(engine::AudioClip* audioClip, float volume, float pitch);

    void Awake() override;

private:
    void DestroyClip();

    engine::AudioSource* _audioSource = nullptr;
};

}  // namespace game
