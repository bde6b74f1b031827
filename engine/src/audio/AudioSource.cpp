/*
 * Plays an object's sounds by handing them to the scene's AudioSystem and holding on to one voice
 * id. Play, IsPlaying, Time and SetTime work on that one voice, while PlayOneShot starts voices
 * whose ids are not kept, so they overlap freely and only Stop reaches them. An id that is 0 or
 * has ended is just not found, so it need not be cleared when a sound runs out.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSystem& AudioSource::System() const {
    return scene().System<AudioSystem>();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '", gameObject().Name(), "': cannot play while disabled");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '", gameObject().Name(), "': Play without a clip");
        return;
    }
    AudioSystem& audio = System();
    // The old voice goes first, so Play restarts the sound instead of layering it, and its slot is
    // free for the new one.
    audio.Stop(_voice);
    _voice = audio.Start(*this, *clip, 1.0f, false);
}

void AudioSource::Stop() {
    // Looks the system up without asking for it to exist: with no system there are no voices to
    // stop.
    if (auto* audio = scene().FindSystem<AudioSystem>())
        audio->StopAllOf(*this);
    _voice = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on '", gameObject().Name(), "': PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '", gameObject().Name(), "': cannot play '", oneShotClip->name,
                     "' while disabled");
        return;
    }
    System().Start(*this, *oneShotClip, volumeScale, true);
}

bool AudioSource::IsPlaying() const {
    return System().Find(_voice) != nullptr;
}

float AudioSource::Time() const {
    const AudioSystem::Voice* v = System().Find(_voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    System().Seek(_voice, seconds);
}

void AudioSource::Reflect(Reflector& r) {
    r.Asset("clip", clip);
    r.Value("volume", volume);
    r.Value("pitch", pitch);
    r.Value("loop", loop);
    r.Value("playOnAwake", playOnAwake);
    r.Value("mute", mute);
    r.Require(volume >= 0.0f, "volume", "must not be negative");
}

// Makes sure the system exists early: creating it from inside another system's phase (a
// button handler, a tween callback) is what we avoid by doing it while content loads.
void AudioSource::Awake() {
    System();
}

void AudioSource::OnEnable() {
    // Applies at each enable, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
