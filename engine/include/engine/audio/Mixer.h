#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

namespace engine {

struct AudioClip;

// The most voices that sound at once (one-shots included).
inline constexpr int kMaxMixVoices = 64;

// One voice as the main thread wants it played.
struct MixVoice {
    uint32_t id = 0;  // unique per play and increasing: a new play always has a higher id
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // gain, 0..1 (source volume times the one-shot's scale)
    float pitch = 1.0f;   // playback speed; 2 plays twice as fast, an octave up; <= 0 holds
    bool loop = false;
    // Changes when the main thread moves the play position; the mixer then jumps there.
    uint32_t seekSerial = 0;
    double seekSeconds = 0.0;  // where the voice starts, or jumps to
};

// What the mixer last reported: where each voice it plays has got to, and the highest voice
// id it has taken in. A submitted voice with an id up to `highestTaken` that is not among
// `playing` has ended (a one-shot ran out) and will not sound again.
struct MixReport {
    struct Playing {
        uint32_t id;
        double seconds;  // position in the clip
    };
    std::array<Playing, kMaxMixVoices> playing{};
    int playingCount = 0;
    uint32_t highestTaken = 0;
};

// Mixes voices into interleaved float stereo at the output rate. Pure C++: the frontend's
// audio device calls Mix from its own thread; with no device, the AudioSystem calls Advance
// on the main thread so that sounds still end on time.
//
// Threads: the main thread calls Submit and ReadReport; one other thread (the device's
// callback) calls Mix. They share two small buffers under one mutex that is held only to
// copy at most kMaxVoices entries in or out, never while mixing; the audio side only
// try_locks, so it never waits for the main thread: when the lock is busy it keeps mixing
// the voices it already has and reports next time. Nothing on the audio side allocates or
// logs.
class Mixer {
public:
    static constexpr int kMaxVoices = kMaxMixVoices;
    static constexpr int kDefaultSampleRate = 48000;

    // Main thread: the complete list of voices that should be playing now, oldest first (at
    // most kMaxVoices; extra ones are ignored). Voices left out stop; voices with a new id
    // start at their seekSeconds.
    void Submit(std::span<const MixVoice> voices);
    // Main thread: the latest report.
    MixReport ReadReport();

    // Audio thread: adds every voice into `out` (frames * 2 floats, left then right), after
    // clearing it; output is limited to -1..1. Mono clips play on both channels.
    void Mix(float* out, int frames);
    // Like Mix, without producing sound: positions advance and one-shots end.
    void Advance(int frames) { Render(nullptr, frames); }

    // Set by the device before it starts pulling (the rate it obtained) and while no Mix
    // call can be running.
    void SetSampleRate(int framesPerSecond);
    int SampleRate() const { return _sampleRate.load(std::memory_order_relaxed); }
    // True while a device pulls from this mixer; the AudioSystem stops advancing it then.
    void SetDeviceAttached(bool attached) { _deviceAttached.store(attached); }
    bool DeviceAttached() const { return _deviceAttached.load(); }
    void SetMasterVolume(float volume) { _masterVolume.store(volume, std::memory_order_relaxed); }
    float MasterVolume() const { return _masterVolume.load(std::memory_order_relaxed); }

    // Frames produced or advanced so far (for tests and the debug overlay).
    uint64_t FramesRendered() const { return _framesRendered.load(std::memory_order_relaxed); }

private:
    struct Playing {
        MixVoice voice;
        double cursor = 0.0;  // in clip frames
    };

    void Render(float* out, int frames);
    void TakeSubmission();
    void Merge();
    void Publish();
    bool MixVoiceInto(Playing& p, float* out, int frames, double outputRate);

    // Shared, under _lock.
    std::mutex _lock;
    std::array<MixVoice, kMaxVoices> _submitted{};
    int _submittedCount = 0;
    uint64_t _submitSerial = 0;
    MixReport _report;

    // The mixing side's own state.
    std::array<MixVoice, kMaxVoices> _incoming{};
    int _incomingCount = 0;
    uint64_t _takenSerial = 0;
    bool _haveIncoming = false;
    std::array<Playing, kMaxVoices> _playing{};
    int _playingCount = 0;
    uint32_t _highestTaken = 0;

    std::atomic<int> _sampleRate{kDefaultSampleRate};
    std::atomic<bool> _deviceAttached{false};
    std::atomic<float> _masterVolume{1.0f};
    std::atomic<uint64_t> _framesRendered{0};
};

}  // namespace engine
