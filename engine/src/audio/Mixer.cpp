#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void Mixer::Submit(std::span<const MixVoice> voices) {
    size_t count = std::min(voices.size(), static_cast<size_t>(kMaxVoices));
    std::lock_guard<std::mutex> hold(_lock);
    std::copy_n(voices.begin(), count, _submitted.begin());
    _submittedCount = static_cast<int>(count);
    ++_submitSerial;
}

MixReport Mixer::ReadReport() {
    std::lock_guard<std::mutex> hold(_lock);
    return _report;
}

void Mixer::SetSampleRate(int framesPerSecond) {
    _sampleRate.store(framesPerSecond > 0 ? framesPerSecond : kDefaultSampleRate,
                      std::memory_order_relaxed);
}

void Mixer::Mix(float* out, int frames) {
    Render(out, frames);
}

// Copies a newer submission, if the main thread is not holding the lock right now.
void Mixer::TakeSubmission() {
    if (!_lock.try_lock())
        return;
    if (_submitSerial != _takenSerial) {
        _takenSerial = _submitSerial;
        std::copy_n(_submitted.begin(), _submittedCount, _incoming.begin());
        _incomingCount = _submittedCount;
        _haveIncoming = true;
    }
    _lock.unlock();
}

// Makes the playing set match the submission: known voices take the new settings, new ids
// start, and voices no longer listed stop. An id we have taken before but no longer play has
// ended; the main thread may still list it until it reads the report, and it must not restart.
void Mixer::Merge() {
    _haveIncoming = false;
    std::array<Playing, kMaxVoices> next;
    int nextCount = 0;
    uint32_t highest = _highestTaken;
    for (int i = 0; i < _incomingCount; ++i) {
        const MixVoice& v = _incoming[i];
        highest = std::max(highest, v.id);
        Playing* current = nullptr;
        for (int k = 0; k < _playingCount; ++k) {
            if (_playing[k].voice.id == v.id)
                current = &_playing[k];
        }
        if (current) {
            Playing p = *current;
            if (v.seekSerial != p.voice.seekSerial && v.clip)
                p.cursor = v.seekSeconds * v.clip->sampleRate;
            p.voice = v;
            next[nextCount++] = p;
        } else if (v.id > _highestTaken && v.clip) {
            next[nextCount++] = {v, v.seekSeconds * v.clip->sampleRate};
        }
    }
    _playing = next;
    _playingCount = nextCount;
    _highestTaken = highest;
}

void Mixer::Publish() {
    if (!_lock.try_lock())
        return;
    _report.playingCount = _playingCount;
    for (int i = 0; i < _playingCount; ++i) {
        const Playing& p = _playing[i];
        _report.playing[i] = {p.voice.id, p.cursor / p.voice.clip->sampleRate};
    }
    _report.highestTaken = _highestTaken;
    _lock.unlock();
}

void Mixer::Render(float* out, int frames) {
    frames = std::max(frames, 0);  // zero frames still takes the submission and reports
    TakeSubmission();
    if (_haveIncoming)
        Merge();
    if (out)
        std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    double outputRate = SampleRate();
    int kept = 0;
    for (int i = 0; i < _playingCount; ++i) {
        if (MixVoiceInto(_playing[i], out, frames, outputRate))
            _playing[kept++] = _playing[i];
    }
    _playingCount = kept;
    if (out) {
        float master = MasterVolume();
        for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) {
            out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
        }
    }
    _framesRendered.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    Publish();
}

namespace {

float ToFloat(int16_t s) {
    return static_cast<float>(s) * (1.0f / 32768.0f);
}
float ToFloat(float s) {
    return s;
}

// Adds `frames` output frames of one voice into `out`, reading the clip's samples directly
// (one loop per sample type and channel count keeps the format checks out of the inner loop).
// Returns the cursor after the last frame; a one-shot stops at the clip's end.
template <class Sample, bool kStereo>
double MixSamples(const Sample* data, size_t length, double cursor, double step, bool loop,
                  float gain, float* out, int frames) {
    constexpr size_t kChannels = kStereo ? 2 : 1;
    const double end = static_cast<double>(length);
    const size_t last = length - 1;
    for (int i = 0; i < frames; ++i) {
        if (cursor >= end) {
            if (!loop)
                break;
            cursor = std::fmod(cursor, end);
        }
        size_t at = static_cast<size_t>(cursor);
        float t = static_cast<float>(cursor - static_cast<double>(at));
        // The frame after the last is the first when looping; a one-shot holds its last.
        size_t after = at < last ? at + 1 : (loop ? 0 : last);
        const Sample* a = data + at * kChannels;
        const Sample* b = data + after * kChannels;
        float left = ToFloat(a[0]);
        left += (ToFloat(b[0]) - left) * t;
        float right = left;
        if constexpr (kStereo) {
            right = ToFloat(a[1]);
            right += (ToFloat(b[1]) - right) * t;
        }
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        cursor += step;
    }
    return cursor;
}

}  // namespace

// Adds one voice, resampled by linear interpolation (or only moves it on when `out` is
// null); false once a one-shot has run out.
bool Mixer::MixVoiceInto(Playing& p, float* out, int frames, double outputRate) {
    const AudioClip& clip = *p.voice.clip;
    const size_t length = clip.FrameCount();
    if (length == 0)
        return false;
    const double step = p.voice.pitch > 0.0f ? clip.sampleRate / outputRate * p.voice.pitch : 0.0;
    const bool loop = p.voice.loop;
    const float gain = p.voice.volume;
    double cursor = p.cursor;
    if (!out) {
        cursor += step * frames;
        if (loop && cursor >= static_cast<double>(length)) {
            cursor = std::fmod(cursor, static_cast<double>(length));
        }
    } else if (clip.format == AudioClip::Format::Int16) {
        cursor = clip.channels == 2 ? MixSamples<int16_t, true>(clip.pcm16.data(), length, cursor,
                                                                step, loop, gain, out, frames)
                                    : MixSamples<int16_t, false>(clip.pcm16.data(), length, cursor,
                                                                 step, loop, gain, out, frames);
    } else {
        cursor = clip.channels == 2 ? MixSamples<float, true>(clip.pcmFloat.data(), length, cursor,
                                                              step, loop, gain, out, frames)
                                    : MixSamples<float, false>(clip.pcmFloat.data(), length, cursor,
                                                               step, loop, gain, out, frames);
    }
    p.cursor = cursor;
    return loop || cursor < static_cast<double>(length);
}

}  // namespace engine
