/*
 * Keeps the list of playing voices on the game's side and brings it in line with the mixer once a
 * frame. Start, Stop and Seek only edit this list; the mixer hears of it in LateFramePhase, which
 * copies the sources' current settings, submits the whole list and takes positions and endings
 * back from the mixer's report. Ids rise from voice to voice, which is how a voice the mixer has
 * not taken yet is told from one that has ended.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

float GainOf(const AudioSource& source, float volumeScale) {
    return source.mute ? 0.0f : std::max(source.volume, 0.0f) * volumeScale;
}

}  // namespace

AudioSystem::AudioSystem(Scene& scene) : _scene(scene) {
    _voices.reserve(Mixer::kMaxVoices);
    _submission.reserve(Mixer::kMaxVoices);
}

uint32_t AudioSystem::Start(const AudioSource& source, const AudioClip& clip, float volumeScale,
                            bool oneShot, float startSeconds) {
    if (_voices.size() >= static_cast<size_t>(Mixer::kMaxVoices)) {
        // Warns once per full stretch; ApplyReport rearms the warning when a slot is free again.
        if (!_reportedFull) {
            Log::Warning("audio: ", Mixer::kMaxVoices, " voices are playing; '", clip.name,
                         "' on '", source.gameObject().Name(), "' and further sounds are dropped");
            _reportedFull = true;
        }
        return 0;
    }
    Voice& v = _voices.emplace_back();
    v.id = _nextId++;
    v.source = source.Id();
    v.clip = &clip;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.position = startSeconds;
    v.mix.id = v.id;
    v.mix.clip = &clip;
    v.mix.volume = GainOf(source, volumeScale);
    v.mix.pitch = source.pitch;
    v.mix.loop = !oneShot && source.loop;
    v.mix.seekSeconds = startSeconds;
    return v.id;
}

void AudioSystem::Stop(uint32_t voiceId) {
    std::erase_if(_voices, [voiceId](const Voice& v) { return v.id == voiceId; });
}

void AudioSystem::StopAllOf(const AudioSource& source) {
    ObjectId id = source.Id();
    std::erase_if(_voices, [id](const Voice& v) { return v.source == id; });
}

const AudioSystem::Voice* AudioSystem::Find(uint32_t voiceId) const {
    if (voiceId == 0)
        return nullptr;
    for (const Voice& v : _voices) {
        if (v.id == voiceId)
            return &v;
    }
    return nullptr;
}

void AudioSystem::Seek(uint32_t voiceId, float seconds) {
    for (Voice& v : _voices) {
        if (v.id != voiceId)
            continue;
        // The mixer moves its cursor only when this serial changes, so seeking twice to the same
        // second still works twice.
        ++v.mix.seekSerial;
        v.mix.seekSeconds = std::max(seconds, 0.0f);
        // Set here as well, so Time() answers with the new position before the mixer has reported
        // it.
        v.position = v.mix.seekSeconds;
    }
}

void AudioSystem::RefreshFromSources() {
    std::erase_if(_voices, [this](Voice& v) {
        // Sources stop their voices when disabled, so a missing one is only a safety net.
        auto* source = dynamic_cast<AudioSource*>(_scene.ResolveComponent(v.source));
        if (!source)
            return true;
        v.mix.volume = GainOf(*source, v.volumeScale);
        v.mix.pitch = source->pitch;
        v.mix.loop = !v.oneShot && source->loop;
        return false;
    });
}

void AudioSystem::Submit() {
    _submission.clear();
    for (const Voice& v : _voices)
        _submission.push_back(v.mix);
    _mixer.Submit(_submission);
}

void AudioSystem::ApplyReport(const MixReport& report) {
    std::erase_if(_voices, [&report](Voice& v) {
        // With highestTaken at 5, voice 6 stays although it is not listed as playing, while an
        // unlisted voice 4 has ended and is dropped.
        if (v.id > report.highestTaken)
            return false;  // the mixer has not seen it yet
        for (int i = 0; i < report.playingCount; ++i) {
            if (report.playing[i].id == v.id) {
                v.position = report.playing[i].seconds;
                return false;
            }
        }
        return true;  // it ended
    });
    if (_voices.size() < static_cast<size_t>(Mixer::kMaxVoices))
        _reportedFull = false;
}

void AudioSystem::LateFramePhase(float /*scaledDelta*/) {
    RefreshFromSources();
    // An attached device pulls the mix itself, so the report is read as it stands and the new list
    // follows.
    if (_mixer.DeviceAttached()) {
        ApplyReport(_mixer.ReadReport());
        Submit();
        return;
    }
    Submit();
    // With no device the clock drives the mixer, by unscaled time and in whole frames: 0.0125 s at
    // 44100 Hz is 551.25 frames, so 551 are advanced and 0.25 is carried over.
    _pendingFrames += static_cast<double>(_scene.Time().unscaledDeltaTime) * _mixer.SampleRate();
    double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    _mixer.Advance(static_cast<int>(whole));
    ApplyReport(_mixer.ReadReport());
}

}  // namespace engine
