/*
 * Decodes WAV bytes into an AudioClip of 16-bit or float samples, or returns a sentence saying
 * what is wrong. Decode walks the RIFF chunks, ReadFormat checks the fmt chunk before its numbers
 * are used, and ReadSamples converts the data chunk. The checks build on each other: sizes are
 * compared with the bytes at hand before a body is read, and the format must be known before the
 * data. The public functions decode into a local clip, so a failure leaves the caller's clip as it
 * was.
 */
#include "engine/audio/WavDecoder.h"
#include "engine/core/BitsAs.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The format codes of the "fmt " chunk that we read.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
// Says that the real format code is in the sub-format GUID further on in the chunk.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Bytes 2..15 of every standard extensible sub-format GUID; bytes 0..1 hold the format code.
constexpr std::array<uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint32_t kMaxSampleRate = 768000;

// Little-endian fields, assembled byte by byte so the host's byte order never matters.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; a top byte of 0x80 or more shifted by 24
    // as an int would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) {
    return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}
// The array type admits only four-character literals (plus the terminator). Chunk ids in the file
// have no terminator, so exactly four bytes are compared.
bool IdIs(const uint8_t* p, const char (&id)[5]) {
    return std::memcmp(p, id, 4) == 0;
}

// Bytes outside printable ASCII become '?', so a damaged id can still be shown in an error
// message.
std::string IdText(const uint8_t* p) {
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char c = static_cast<char>(p[i]);
        id += (c >= 32 && c < 127) ? c : '?';
    }
    return id;
}

struct Format {
    uint16_t code = 0;  // PCM or float, after unwrapping the extensible form
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Fills `f` from the body of a "fmt " chunk; returns an error sentence or nothing.
std::optional<std::string> ReadFormat(const uint8_t* body, uint32_t size, Format& f) {
    // Relies on the caller having checked that `size` bytes of body exist. The fields read below
    // take up the first 16.
    if (size < 16)
        return "the fmt chunk is " + std::to_string(size) + " bytes, less than 16";
    f.code = U16(body);
    f.channels = U16(body + 2);
    f.sampleRate = U32(body + 4);
    f.byteRate = U32(body + 8);
    f.blockAlign = U16(body + 12);
    f.bitsPerSample = U16(body + 14);
    if (f.code == kFormatExtensible) {
        // 40 is the 16 basic bytes, the 2-byte extension size and the 22 bytes of extension: valid
        // bits (2), channel mask (4) and GUID (16), which puts the GUID at offset 24.
        if (size < 40 || U16(body + 16) < 22)
            return std::string("the extensible fmt chunk is too short");
        uint16_t validBits = U16(body + 18);
        const uint8_t* guid = body + 24;
        if (std::memcmp(guid + 2, kGuidTail.data(), kGuidTail.size()) != 0) {
            return std::string("the extensible sub-format is not a standard one");
        }
        // Zero counts as not stated. Something like 24 valid bits in a 32-bit container is
        // refused.
        if (validBits != 0 && validBits != f.bitsPerSample) {
            return "uses " + std::to_string(validBits) + " valid bits in " +
                   std::to_string(f.bitsPerSample) + "-bit containers, which is not supported";
        }
        // From here on both forms of the chunk go through the same checks.
        f.code = U16(guid);
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat) {
        return "sample format " + std::to_string(f.code) +
               " is not supported (PCM and IEEE float are)";
    }
    if (f.code == kFormatPcm && f.bitsPerSample != 8 && f.bitsPerSample != 16) {
        return std::to_string(f.bitsPerSample) + "-bit PCM is not supported (8 and 16 bits are)";
    }
    if (f.code == kFormatFloat && f.bitsPerSample != 32 && f.bitsPerSample != 64) {
        return std::to_string(f.bitsPerSample) + "-bit float is not supported (32 and 64 bits are)";
    }
    if (f.channels != 1 && f.channels != 2) {
        return std::to_string(f.channels) + " channels are not supported (mono and stereo are)";
    }
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate) {
        return "sample rate " + std::to_string(f.sampleRate) + " is out of range";
    }
    // 16-bit stereo gives 2 * 2 = 4 bytes. Decode counts frames with this size while ReadSamples
    // steps by sample width, so the two must agree.
    uint32_t expectedAlign = f.channels * (f.bitsPerSample / 8u);
    if (f.blockAlign != expectedAlign) {
        return "block size " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) +
               " bits";
    }
    // The product cannot wrap: the limits above allow at most 768000 * 16. For 44100 Hz 16-bit
    // stereo it is 176400.
    if (f.byteRate != f.sampleRate * f.blockAlign) {
        return "byte rate " + std::to_string(f.byteRate) +
               " does not match the sample rate and block size";
    }
    return std::nullopt;
}

// Converts the data chunk into the clip's samples; returns an error sentence or nothing.
std::optional<std::string> ReadSamples(const Format& f, const uint8_t* data, size_t frames,
                                       AudioClip& clip) {
    size_t count = frames * f.channels;
    if (f.code == kFormatPcm) {
        clip.format = AudioClip::Format::Int16;
        clip.pcm16.resize(count);
        for (size_t i = 0; i < count; ++i) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512. 16-bit samples are already signed and keep their bits.
            clip.pcm16[i] = f.bitsPerSample == 8
                                ? static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256)
                                : static_cast<int16_t>(U16(data + 2 * i));
        }
        return std::nullopt;
    }
    clip.format = AudioClip::Format::Float32;
    clip.pcmFloat.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float v = f.bitsPerSample == 32 ? BitsAs<float>(U32(data + 4 * i))
                                        : static_cast<float>(BitsAs<double>(U64(data + 8 * i)));
        // One NaN would poison the whole mix: refuse the file instead.
        if (!std::isfinite(v)) {
            // The index is given in frames, so value 11 of a stereo file is reported as sample 5.
            return "sample " + std::to_string(i / f.channels) + " is not a finite number";
        }
        clip.pcmFloat[i] = v;
    }
    return std::nullopt;
}

std::optional<std::string> Decode(std::span<const uint8_t> bytes, AudioClip& clip) {
    if (bytes.size() < 12 || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE")) {
        return std::string("not a RIFF/WAVE file");
    }
    // The size field leaves out the first 8 bytes of the file. The sum is 64-bit, so a huge field
    // cannot wrap round to a small one; bytes beyond this end are ignored.
    uint64_t riffEnd = 8ull + U32(bytes.data() + 4);
    if (riffEnd > bytes.size()) {
        return "truncated: the RIFF header promises " + std::to_string(riffEnd) +
               " bytes, the file has " + std::to_string(bytes.size());
    }
    std::optional<Format> format;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    for (uint64_t at = 12; at < riffEnd;) {
        if (riffEnd - at < 8)
            return "stray bytes after the last chunk at offset " + std::to_string(at);
        const uint8_t* header = bytes.data() + at;
        uint32_t size = U32(header + 4);
        uint64_t bodyAt = at + 8;
        // Compares with the room that is left, which the check above keeps from going below zero.
        if (size > riffEnd - bodyAt) {
            return "chunk '" + IdText(header) + "' at offset " + std::to_string(at) +
                   " runs past the end of the file";
        }
        // Chunks with other ids are stepped over without a look at their contents.
        if (IdIs(header, "fmt ")) {
            if (format)
                return std::string("has two fmt chunks");
            Format f;
            if (auto problem = ReadFormat(header + 8, size, f))
                return problem;
            format = f;
        } else if (IdIs(header, "data")) {
            if (!format)
                return std::string("the data chunk comes before the fmt chunk");
            if (data)
                return std::string("has two data chunks");
            data = header + 8;
            dataSize = size;
        }
        // Chunks are padded to an even size; a missing pad after the last one is tolerated.
        at = bodyAt + size + (size & 1u);
    }
    if (!format)
        return std::string("has no fmt chunk");
    if (!data)
        return std::string("has no data chunk");
    if (dataSize == 0)
        return std::string("holds no samples");
    // ReadFormat has matched blockAlign to the channels and bits, so it is not zero here.
    if (dataSize % format->blockAlign != 0) {
        return "the data chunk ends in the middle of a frame (" + std::to_string(dataSize) +
               " bytes, frames of " + std::to_string(format->blockAlign) + ")";
    }
    clip.sampleRate = static_cast<int>(format->sampleRate);
    clip.channels = format->channels;
    return ReadSamples(*format, data, dataSize / format->blockAlign, clip);
}

}  // namespace

// Only the name of `out` is carried into the new clip; the rest is replaced, and only on success.
std::optional<std::string> DecodeWavBytes(std::span<const uint8_t> bytes, AudioClip& out) {
    AudioClip clip;
    clip.name = out.name;
    if (auto problem = Decode(bytes, clip))
        return problem;
    out = std::move(clip);
    return std::nullopt;
}

bool DecodeWav(std::span<const uint8_t> bytes, const std::string& fileName, AudioClip& out,
               std::string& error) {
    if (auto problem = DecodeWavBytes(bytes, out)) {
        error = fileName + ": " + *problem;
        return false;
    }
    return true;
}

bool LoadWavFile(const std::string& path, const std::string& name, AudioClip& out,
                 std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(); only a real read error does.
    if (file.bad()) {
        error = path + ": read failed";
        return false;
    }
    // Decoding into a clip of its own also keeps the new name from `out` when the file turns out
    // to be unusable.
    AudioClip clip;
    clip.name = name;
    if (!DecodeWav(bytes, path, clip, error))
        return false;
    out = std::move(clip);
    return true;
}

}  // namespace engine
