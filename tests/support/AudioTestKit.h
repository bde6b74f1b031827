#pragma once

// Sounds for the game's tests: silent clips of a chosen length, and a count of the one-shot
// players ("Audio"/"ClipEffect") that the audio controller has out of its pool.

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "game/audio/ClipEffect.h"

namespace testing_support {

// A mono clip of silence lasting `seconds` at pitch 1.
inline std::unique_ptr<engine::AudioClip> MakeSilentClip(std::string name, float seconds) {
    constexpr int kRate = 1000;
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->pcm16.assign(static_cast<size_t>(std::lround(seconds * kRate)), 0);
    return clip;
}

// One-shot players out of the pool now: the effects started within their clip's length
// (plus the player's return margin).
inline int ClipEffectsOut(engine::Scene& scene) {
    const engine::Pools& pools = scene.System<engine::Pools>();
    return pools.InstanceCount(game::ClipEffect::kPool, game::ClipEffect::kObjectName) -
           pools.ParkedCount(game::ClipEffect::kPool, game::ClipEffect::kObjectName);
}

}  // namespace testing_support
