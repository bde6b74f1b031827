#include "ToneBuffer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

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
            return 4.0f * std::abs(cycle - 0.5f) - 1.0f;
        case Wave::Square:
            return cycle < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * cycle - 1.0f;
    }
    return 0.0f;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

ToneBuffer::ToneBuffer(float seconds, uint32_t noiseSeed)
    : _samples(static_cast<size_t>(seconds * kSampleRate), 0.0f),
      _noise(noiseSeed ? noiseSeed : 1) {}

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
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hz = fromHz + (toHz - fromHz) * (t / duration);
        phase += hz / kSampleRate;
        _samples[first + i] += amplitude * Envelope(t, duration, decay) * Oscillator(wave, phase);
    }
}

void ToneBuffer::AddNoise(float start, float duration, float cutoffHz, float amplitude,
                          float decay) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(duration * kSampleRate);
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

bool ToneBuffer::WriteWav(const std::string& path, std::string& error) const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);               // format chunk size
    PutLittleEndian(out, 1, 2);                // PCM
    PutLittleEndian(out, 1, 2);                // mono
    PutLittleEndian(out, kSampleRate, 4);      // frames per second
    PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                // bytes per frame
    PutLittleEndian(out, 16, 2);               // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float s : _samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = path + ": cannot write the WAV file";
        return false;
    }
    return true;
}

}  // namespace assetgen
