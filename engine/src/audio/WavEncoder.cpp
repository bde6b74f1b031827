/*
 * Turns float samples into a 16-bit PCM WAV image in memory and, on request, saves it to disk. The
 * sizes are worked out before any sample is written, so the header goes out first and needs no
 * patching afterwards. Encoding does no file access; the writer encodes everything before it opens
 * the file and reports failure through its return value and the error text.
 */
#include "engine/audio/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// Shifting out the low byte first gives the same output on a host of either byte order: 0x1234
// with bytes = 2 appends 0x34, then 0x12.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string EncodeWav16(std::span<const float> samples, int channels, int sampleRate) {
    // Two bytes per sample in each frame: stereo gives 4, so 48000 frames per second make a byte
    // rate of 192000.
    const uint32_t frameBytes = 2u * static_cast<uint32_t>(channels);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the 8 bytes of the tag and of this field, hence 44 - 8 = 36 plus
    // the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);                               // format chunk size
    PutLittleEndian(out, 1, 2);                                // PCM
    PutLittleEndian(out, static_cast<uint32_t>(channels), 2);  // channels
    PutLittleEndian(out, rate, 4);                             // frames per second
    PutLittleEndian(out, rate * frameBytes, 4);                // bytes per second
    PutLittleEndian(out, frameBytes, 2);                       // bytes per frame
    PutLittleEndian(out, 16, 2);                               // bits per sample
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps louder samples from wrapping in the int16_t cast: 1.5 becomes
        // 32767, and 0.5 gives 16383.5, which rounds to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    return out;
}

bool WriteWavFile(const std::string& path, std::span<const float> samples, int channels,
                  int sampleRate, std::string& error) {
    const std::string bytes = EncodeWav16(samples, channels, sampleRate);
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this test also covers it.
    if (!file) {
        error = path + ": cannot write the WAV file";
        return false;
    }
    return true;
}

}  // namespace engine
