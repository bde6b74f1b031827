/*
 * Builds one mono sound in memory: tones and low-passed noise are summed into a float buffer of
 * fixed length, the whole is levelled or saturated, and the WAV encoder writes it out. AddTone and
 * AddNoise share one envelope and add to what is already there, while the noise calls also share
 * one generator state, so their order changes the result. Normalize and Saturate measure the
 * loudest sample as the buffer stands, so sound mixed in afterwards escapes them.
 */
#include "ToneBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/WavEncoder.h"

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kAttackSeconds = 0.004f;
constexpr float kReleaseSeconds = 0.02f;

float Oscillator(Wave wave, float phase) {
    const float cycle = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * cycle);
        case Wave::Triangle:
            // Starts at 1, falls to -1 at mid-cycle and climbs back: cycle 0.25 gives 4 * 0.25 - 1
            // = 0.
            return 4.0f * std::abs(cycle - 0.5f) - 1.0f;
        case Wave::Square:
            return cycle < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * cycle - 1.0f;
    }
    return 0.0f;
}

}  // namespace

// A zero seed is replaced by 1, because xorshift turns zero into zero and the noise would stay at
// a constant -1.
ToneBuffer::ToneBuffer(float seconds, uint32_t noiseSeed)
    : _samples(static_cast<size_t>(seconds * kSampleRate), 0.0f),
      _noise(noiseSeed ? noiseSeed : 1) {}

// Multiplies a linear rise, a linear fall and the optional decay. Short sounds never reach full
// gain: 4 ms into a 10 ms sound the rise is complete, but the fall already gives 0.006 / 0.02 =
// 0.3.
float ToneBuffer::Envelope(float t, float duration, float decay) const {
    float gain = std::min(1.0f, t / kAttackSeconds);
    gain *= std::min(1.0f, (duration - t) / kReleaseSeconds);
    if (decay > 0.0f)
        gain *= std::exp(-decay * t);
    return std::max(gain, 0.0f);
}

float ToneBuffer::NextNoise() {
    // xorshift32: small, fast and the same on every platform.
    _noise ^= _noise << 13;
    _noise ^= _noise >> 17;
    _noise ^= _noise << 5;
    return static_cast<float>(_noise) / 2147483648.0f - 1.0f;
}

void ToneBuffer::AddTone(float start, float duration, float fromHz, float toHz, float amplitude,
                         Wave wave, float decay) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(duration * kSampleRate);
    float phase = 0.0f;
    // A tone that runs past the buffer is cut there, losing its fade-out; the buffer does not
    // grow.
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hz = fromHz + (toHz - fromHz) * (t / duration);
        // Summing the phase step by step keeps the wave continuous while the pitch glides.
        phase += hz / kSampleRate;
        _samples[first + i] += amplitude * Envelope(t, duration, decay) * Oscillator(wave, phase);
    }
}

void ToneBuffer::AddNoise(float start, float duration, float cutoffHz, float amplitude,
                          float decay) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(duration * kSampleRate);
    // Filter step per sample: a 1000 Hz cutoff gives 1 - exp(-0.285), about 0.25, so `low` moves a
    // quarter of the way to each new value.
    const float k = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    float low = 0.0f;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += k * (NextNoise() - low);
        _samples[first + i] += amplitude * Envelope(t, duration, decay) * low;
    }
}

void ToneBuffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : _samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f)
        return;
    const float scale = peak / loudest;
    for (float& s : _samples)
        s *= scale;
}

void ToneBuffer::Saturate(float drive) {
    float loudest = 0.0f;
    for (float s : _samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f || drive <= 0.0f)
        return;
    // Shaped on the sound scaled to 1, then put back at its own peak.
    const float norm = std::tanh(drive);
    // At the peak the two tanh values cancel. With drive 2, a sample at half the peak rises to
    // tanh(1) / tanh(2), about 0.79 of it.
    for (float& s : _samples)
        s = loudest * std::tanh(drive * s / loudest) / norm;
}

bool ToneBuffer::WriteWav(const std::string& path, std::string& error) const {
    return engine::WriteWavFile(path, _samples, 1, kSampleRate, error);
}

}  // namespace assetgen
