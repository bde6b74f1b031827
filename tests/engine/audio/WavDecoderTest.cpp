/*
 * Builds WAV files byte by byte and checks what the decoder makes of them. Fmt and the sample
 * helpers produce chunk bodies, and Riff wraps them into a whole file with matching sizes, so a
 * test can spoil one field and leave the rest consistent. Good files must give the right rate,
 * channels and samples. Bad ones must fail with a message that starts with the file name and
 * states the reason, and must leave the clip as it was. The last test goes through a real file on
 * disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
// machine; the casts drop the higher bits.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}
void PutChunk(Bytes& b, const char* id, const Bytes& body) {
    PutId(b, id);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start at even offsets. The pad byte is not counted in the size written above, so a
    // 3-byte body says 3 but takes up 4.
    if (body.size() % 2)
        b.push_back(0);
}

// The fields of a "fmt " chunk; block size and byte rate follow from the others unless set.
struct Fmt {
    uint16_t code = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    // -1 means "work it out"; zero or more is written as given, which is how a test makes the
    // header contradict itself.
    int blockAlign = -1;
    int byteRate = -1;
    bool extensible = false;

    Bytes Body() const {
        Bytes b;
        // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The byte rate below uses this
        // value, so forcing a block size of 4 on 16-bit mono also doubles the byte rate, and the
        // block size is the only field at odds with the format.
        uint16_t align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        Put16(b, extensible ? 0xFFFE : code);
        Put16(b, channels);
        Put32(b, rate);
        Put32(b, byteRate >= 0 ? static_cast<uint32_t>(byteRate) : rate * align);
        Put16(b, align);
        Put16(b, bits);
        // The extensible form puts a marker in the format field and moves the real code to the
        // start of a 16-byte subformat, whose other 14 bytes are the tail. The 22 is the number of
        // bytes that follow it: 2 + 4 + 2 + 14.
        if (extensible) {
            Put16(b, 22);
            Put16(b, bits);
            Put32(b, channels == 2 ? 3 : 4);
            Put16(b, code);
            const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            b.insert(b.end(), tail, tail + 14);
        }
        return b;
    }
};

// A whole file from its chunks, with the RIFF size computed (or forced).
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks, int forcedSize = -1) {
    Bytes body;
    // The "WAVE" tag is part of the body because the RIFF size counts it. The size is thus the
    // length of the file less the 8 bytes of tag and size in front.
    PutId(body, "WAVE");
    for (const auto& [id, data] : chunks)
        PutChunk(body, id, data);
    Bytes file;
    PutId(file, "RIFF");
    Put32(file,
          forcedSize >= 0 ? static_cast<uint32_t>(forcedSize) : static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes Pcm16(std::initializer_list<int> samples) {
    Bytes b;
    // Going through int16_t keeps the bit pattern of negative samples: -32768 is stored as 0x8000,
    // bytes 00 80.
    for (int s : samples)
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(s)));
    return b;
}
Bytes Float32(std::initializer_list<float> samples) {
    Bytes b;
    for (float f : samples) {
        uint32_t bits;
        // Copying the bytes gives the float's bit pattern; a cast would convert its value instead.
        std::memcpy(&bits, &f, 4);
        Put32(b, bits);
    }
    return b;
}
Bytes Float64(std::initializer_list<double> samples) {
    Bytes b;
    for (double d : samples) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        // The low half goes first, to keep all eight bytes in little-endian order.
        Put32(b, static_cast<uint32_t>(bits));
        Put32(b, static_cast<uint32_t>(bits >> 32));
    }
    return b;
}

struct GoodCase {
    const char* what;
    Bytes file;
    int rate, channels;
    std::vector<float> samples;  // interleaved, as the clip reads them
};

TEST(WavDecoder, ReadsEverySupportedLayout) {
    // Fields not named keep the defaults of Fmt: PCM, mono, 22050 Hz, 16 bits.
    Fmt pcm8{.bits = 8};
    Fmt stereo16{.channels = 2, .rate = 44100};
    Fmt float32{.code = 3, .rate = 48000, .bits = 32};
    Fmt float64{.code = 3, .channels = 2, .rate = 8000, .bits = 64};
    Fmt extensible16{.channels = 2, .extensible = true};
    Bytes odd = {'x', 'y', 'z'};  // a 3-byte chunk gets a pad byte
    // Samples are scaled by half their range. 8-bit values are shifted first, so 255 becomes (255
    // - 128) / 128 and 0 becomes -1; 16-bit values are divided by 32768, so 16384 becomes 0.5 and
    // 32767 stays just under 1.
    const GoodCase cases[] = {
        {"8-bit mono, unsigned around 128",
         Riff({{"fmt ", pcm8.Body()}, {"data", {128, 255, 0}}}),
         22050,
         1,
         {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit stereo",
         Riff({{"fmt ", stereo16.Body()}, {"data", Pcm16({16384, -32768, -1, 32767})}}),
         44100,
         2,
         {0.5f, -1.0f, -1 / 32768.0f, 32767 / 32768.0f}},
        {"32-bit float",
         Riff({{"fmt ", float32.Body()}, {"data", Float32({0.25f, -0.75f})}}),
         48000,
         1,
         {0.25f, -0.75f}},
        {"64-bit float stereo",
         Riff({{"fmt ", float64.Body()}, {"data", Float64({0.5, -0.5})}}),
         8000,
         2,
         {0.5f, -0.5f}},
        {"extensible 16-bit",
         Riff({{"fmt ", extensible16.Body()}, {"data", Pcm16({-16384, 8192})}}),
         22050,
         2,
         {-0.5f, 0.25f}},
        {"other chunks are skipped, odd sizes padded",
         Riff({{"LIST", odd},
               {"fmt ", Fmt{}.Body()},
               {"fact", Bytes(4, 0)},
               {"data", Pcm16({8192})}}),
         22050,
         1,
         {0.25f}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioClip clip;
        // Set beforehand to show that DecodeWav leaves the name to its caller; the path is only
        // used in messages.
        clip.name = "Click";
        std::string error;
        ASSERT_TRUE(engine::DecodeWav(c.file, "sounds/Click.wav", clip, error)) << error;
        EXPECT_EQ(clip.name, "Click");
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        // Must hold before the loop, which turns an interleaved index into a frame and a channel:
        // in stereo, index 3 is frame 1, channel 1.
        ASSERT_EQ(clip.FrameCount() * clip.channels, c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_FLOAT_EQ(clip.Sample(i / c.channels, static_cast<int>(i % c.channels)),
                            c.samples[i]);
        }
    }
}

TEST(WavDecoder, LengthIsFramesOverRate) {
    Bytes samples(2 * 11025, 0);  // half a second of 16-bit mono at 22050
    engine::AudioClip clip;
    std::string error;
    ASSERT_TRUE(
        engine::DecodeWav(Riff({{"fmt ", Fmt{}.Body()}, {"data", samples}}), "a.wav", clip, error));
    EXPECT_FLOAT_EQ(clip.Length(), 0.5f);
}

struct BadCase {
    const char* what;
    Bytes file;
    const char* reason;  // a fragment of the message
};

TEST(WavDecoder, RefusesBrokenAndUnsupportedFiles) {
    Bytes good = Riff({{"fmt ", Fmt{}.Body()}, {"data", Pcm16({1, 2})}});
    // Cut inside the sample data while the RIFF size still gives the full length.
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes overlong = Riff({{"fmt ", Fmt{}.Body()}, {"data", Pcm16({1, 2})}});
    // The file ends with a 4-byte size and 4 bytes of samples, so this is the low byte of the data
    // size: 4 becomes 255.
    overlong[overlong.size() - 8] = 0xFF;  // the data chunk claims more than the file holds
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Where one format field is wrong, the block size and byte rate are worked out from it, so the
    // message has to name that field and not a mismatch. The forced RIFF size in the fourth case
    // ends two bytes before the data does. Samples are numbered from 0, so the NaN is sample 1.
    const BadCase cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"no chunks at all", Riff({}), "has no fmt chunk"},
        {"truncated file", truncated, "truncated"},
        {"a chunk runs past the end",
         Riff({{"fmt ", Fmt{}.Body()}, {"data", Pcm16({1, 2})}},
              static_cast<int>(good.size()) - 8 - 2),
         "runs past"},
        {"data size larger than the file", overlong, "chunk 'data' at offset"},
        {"no data", Riff({{"fmt ", Fmt{}.Body()}}), "no data chunk"},
        {"data before fmt", Riff({{"data", Pcm16({1})}, {"fmt ", Fmt{}.Body()}}), "before the fmt"},
        {"two fmt chunks",
         Riff({{"fmt ", Fmt{}.Body()}, {"fmt ", Fmt{}.Body()}, {"data", Pcm16({1})}}), "two fmt"},
        {"short fmt", Riff({{"fmt ", Bytes(12, 0)}, {"data", Pcm16({1})}}), "less than 16"},
        {"24-bit PCM", Riff({{"fmt ", Fmt{.bits = 24}.Body()}, {"data", Bytes(3, 0)}}),
         "24-bit PCM"},
        {"ADPCM", Riff({{"fmt ", Fmt{.code = 2}.Body()}, {"data", Pcm16({1})}}), "sample format 2"},
        {"three channels", Riff({{"fmt ", Fmt{.channels = 3}.Body()}, {"data", Pcm16({1, 2, 3})}}),
         "3 channels"},
        {"zero rate", Riff({{"fmt ", Fmt{.rate = 0}.Body()}, {"data", Pcm16({1})}}),
         "sample rate 0"},
        {"block size lies", Riff({{"fmt ", Fmt{.blockAlign = 4}.Body()}, {"data", Pcm16({1, 2})}}),
         "block size 4"},
        {"byte rate lies", Riff({{"fmt ", Fmt{.byteRate = 1000}.Body()}, {"data", Pcm16({1})}}),
         "byte rate 1000"},
        {"half a frame at the end",
         Riff({{"fmt ", Fmt{.channels = 2}.Body()}, {"data", Pcm16({1, 2, 3})}}),
         "middle of a frame"},
        {"no samples", Riff({{"fmt ", Fmt{}.Body()}, {"data", {}}}), "holds no samples"},
        {"a NaN sample",
         Riff({{"fmt ", Fmt{.code = 3, .bits = 64}.Body()}, {"data", Float64({0.0, nan})}}),
         "sample 1 is not a finite"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioClip clip;
        // A name and an empty clip are the state that has to survive the failure.
        clip.name = "kept";
        std::string error;
        EXPECT_FALSE(engine::DecodeWav(c.file, "sounds/Bad.wav", clip, error));
        // Found at position 0, so the path has to open the message and not merely appear in it.
        EXPECT_EQ(error.rfind("sounds/Bad.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(clip.name, "kept");
        EXPECT_EQ(clip.FrameCount(), 0u) << "a failed decode leaves the clip alone";
    }
}

TEST(WavDecoder, LoadsFilesAndNamesTheOnesItCannotRead) {
    std::string path = ::testing::TempDir() + "bricktrack_wav_test.wav";
    Bytes file = Riff({{"fmt ", Fmt{}.Body()}, {"data", Pcm16({100, 200, 300})}});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    engine::AudioClip clip;
    std::string error;
    ASSERT_TRUE(engine::LoadWavFile(path, "Test", clip, error)) << error;
    // LoadWavFile sets the name from its argument, unlike DecodeWav.
    EXPECT_EQ(clip.name, "Test");
    EXPECT_EQ(clip.FrameCount(), 3u);
    // Removing the file cleans up and also makes the same path unreadable for the next check.
    std::remove(path.c_str());

    EXPECT_FALSE(engine::LoadWavFile(path, "Test", clip, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
