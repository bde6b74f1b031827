#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mixer;

// How loud a stretch of mixed sound is, in dB relative to full scale (a sample of 1.0 is
// 0 dBFS; a full-scale sine reads -3 dB RMS). Silence reads kSilenceDb.
struct MixLevels {
    static constexpr double kSilenceDb = -120.0;

    double seconds = 0.0;
    double rmsDb = kSilenceDb;            // over the whole stretch, both channels
    double loudestWindowDb = kSilenceDb;  // RMS of its loudest kWindowSeconds
    double peakDb = kSilenceDb;
    size_t clippedSamples = 0;  // samples the mixer had to limit to -1..1

    static constexpr double kWindowSeconds = 0.1;
};

// Levels of interleaved stereo samples at `sampleRate`.
MixLevels MeasureMix(std::span<const float> stereo, int sampleRate);

// Pulls a mixer's output on the main thread, as a sound card pulls it on its own thread, and
// keeps it: for writing a run's sound to a WAV file and for measuring the game's mix. While a
// recorder is attached the mixer counts as having a device, so the scene's AudioSystem stops
// advancing it by itself; call Pull once after each frame with that frame's seconds.
class MixRecorder {
public:
    explicit MixRecorder(Mixer& mixer);
    ~MixRecorder();
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    // Mixes `seconds` more of output (the fraction of a frame left over is carried).
    void Pull(double seconds);
    // Forgets what was recorded so far.
    void Clear() { _samples.clear(); }

    const std::vector<float>& Samples() const { return _samples; }  // interleaved stereo
    int SampleRate() const;
    MixLevels Levels() const { return MeasureMix(_samples, SampleRate()); }

    // The recording as a 16-bit PCM stereo WAV; false with `error` naming the file on failure.
    bool WriteWav(const std::string& path, std::string& error) const;

private:
    Mixer& _mixer;
    std::vector<float> _samples;
    double _pendingFrames = 0.0;
};

}  // namespace engine
