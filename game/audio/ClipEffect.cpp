#include "game/audio/ClipEffect.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"

namespace game {

void ClipEffect::Awake() {
    _audioSource = GetComponent<engine::AudioSource>();
}

void ClipEffect::Spawned(engine::AudioClip* audioClip, float volume, float pitch) {
    // The return waits for the clip's length at pitch 1, whatever pitch it plays at.
    const float length = audioClip ? audioClip->Length() : 0.0f;
    if (engine::AudioSource* source = _audioSource) {
        source->Stop();  // a reused object may still hold its last sound
        source->volume = volume;
        source->pitch = pitch;
        if (audioClip)
            source->PlayOneShot(audioClip);
    }
    Invoke("DestroyClip", length + kReturnMargin, &ClipEffect::DestroyClip);
}

void ClipEffect::DestroyClip() {
    scene().System<engine::Pools>().Despawn(kPool, transform());
}

}  // namespace game
