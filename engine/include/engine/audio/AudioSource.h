#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip;
class AudioSystem;

// Plays clips from a scene object. Its main clip plays through Play/Stop and may loop;
// one-shots (PlayOneShot) play alongside it and each other, never loop, and end by
// themselves. All voices of a source follow its volume and pitch as they change. The
// voices live in the scene's AudioSystem; disabling the source (or its object) stops them,
// and enabling it plays the main clip again when playOnAwake is set.
class AudioSource : public Component {
    COMPONENT_TYPE(AudioSource)
public:
    AudioClip* clip = nullptr;  // the main clip, an asset owned by the asset store
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed; 2 plays twice as fast and an octave higher
    bool loop = false;          // the main clip starts over when it ends
    bool playOnAwake = true;    // play the main clip whenever the source becomes enabled
    bool mute = false;

    // Starts the main clip from its beginning (restarting it if it plays). Needs an active,
    // enabled source and a clip; otherwise logs a warning and does nothing.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Plays `clip` once at volume * volumeScale, without touching the main clip.
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1.0f);

    // Whether the main clip is playing (one-shots do not count).
    bool IsPlaying() const;
    // Seconds into the main clip (0 when it is not playing); setting it moves the playing
    // clip there.
    float Time() const;
    void SetTime(float seconds);

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem& System() const;

    uint32_t _voice = 0;  // the main clip's voice, 0 when none
};

}  // namespace engine
