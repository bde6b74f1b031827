#pragma once

#include <span>
#include <string>

namespace engine {

// A RIFF/WAVE file of 16-bit PCM (little-endian) from float samples (-1..1, clamped), one or
// two interleaved channels, at `sampleRate` frames per second. The reader is WavDecoder.
std::string EncodeWav16(std::span<const float> samples, int channels, int sampleRate);

// Writes EncodeWav16 to `path`; false with `error` naming the file when it cannot.
bool WriteWavFile(const std::string& path, std::span<const float> samples, int channels,
                  int sampleRate, std::string& error);

}  // namespace engine
