#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

// One mono sound being synthesised: tones and noise are mixed into float samples, then
// written as a 16-bit PCM WAV. Noise comes from a fixed-seed generator, so every run writes
// the same bytes.
class ToneBuffer {
public:
    static constexpr int kSampleRate = 22050;

    explicit ToneBuffer(float seconds, uint32_t noiseSeed = 1);

    // A tone from `start` for `duration` seconds whose pitch glides from `fromHz` to `toHz`,
    // with a short attack and an exponential decay of `decay` per second (0: held flat, then
    // faded out over its last 20 ms).
    void AddTone(float start, float duration, float fromHz, float toHz, float amplitude,
                 Wave wave = Wave::Sine, float decay = 0.0f);
    // Noise, one-pole low-passed at `cutoffHz`, decaying like a tone.
    void AddNoise(float start, float duration, float cutoffHz, float amplitude, float decay);

    // Scales the whole sound so its loudest sample reaches `peak` (0..1).
    void Normalize(float peak);
    // Rounds off the loudest parts (tanh, `drive` > 0: harder with more), so a short hit keeps
    // more of its body under the same peak; the peak is kept where it was.
    void Saturate(float drive);
    // A WAV file (RIFF, PCM 16-bit mono, little-endian); false with `error` set on failure.
    bool WriteWav(const std::string& path, std::string& error) const;

    const std::vector<float>& Samples() const { return _samples; }

private:
    float Envelope(float t, float duration, float decay) const;
    float NextNoise();

    std::vector<float> _samples;
    uint32_t _noise;
};

}  // namespace assetgen
