#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/ObjectId.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"

namespace engine {

class AudioSource;
struct AudioClip;
class Scene;

// The scene's sounds: the list of playing voices as data, and the mixer that plays them.
// Created by the first AudioSource to wake (or by Scene::System<AudioSystem>()).
//
// Every voice belongs to an AudioSource: its main clip (Play) or a one-shot (PlayOneShot).
// In LateFramePhase the voices take their source's current volume, pitch and loop setting
// (so SetMusic's volume change is heard on the running music), the list goes to the mixer,
// and voices the mixer reports as ended leave the list. With no device attached to the mixer
// (headless runs, tests, a machine without a sound card) the system advances the mixer itself
// by the frame's real time, so sounds end on time without being heard. Audio does not follow
// the time scale.
//
// The frontend's device reads GetMixer() from its own thread; it must stop pulling before
// the scene is destroyed. Clips must outlive the scene (the asset store owns them).
class AudioSystem : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kAudio;  // see SystemOrder.h

    struct Voice {
        uint32_t id = 0;
        ObjectId source;  // the AudioSource component
        const AudioClip* clip = nullptr;
        bool oneShot = false;
        float volumeScale = 1.0f;  // the one-shot's scale of the source volume
        double position = 0.0;     // seconds into the clip, as last reported by the mixer
        MixVoice mix;              // what the mixer is told
    };

    explicit AudioSystem(Scene& scene);

    const std::vector<Voice>& Voices() const { return _voices; }
    Mixer& GetMixer() { return _mixer; }

    // For AudioSource. Start returns the new voice's id, or 0 when kMaxVoices already play
    // (one log line per such episode).
    uint32_t Start(const AudioSource& source, const AudioClip& clip, float volumeScale,
                   bool oneShot, float startSeconds = 0.0f);
    void Stop(uint32_t voiceId);
    void StopAllOf(const AudioSource& source);
    const Voice* Find(uint32_t voiceId) const;
    void Seek(uint32_t voiceId, float seconds);

    void LateFramePhase(float scaledDelta) override;

private:
    void RefreshFromSources();
    void Submit();
    void ApplyReport(const MixReport& report);

    Scene& _scene;
    Mixer _mixer;
    std::vector<Voice> _voices;  // oldest first, so ids increase
    std::vector<MixVoice> _submission;
    uint32_t _nextId = 1;
    double _pendingFrames = 0.0;  // fraction of a frame carried between headless advances
    bool _reportedFull = false;
};

}  // namespace engine
