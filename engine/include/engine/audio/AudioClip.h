#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved PCM frames (one sample per channel), mono or stereo, at its
// own sample rate. WAV files of 8- or 16-bit PCM are kept as 16-bit samples, float WAVs as
// floats, so a clip costs no more memory than its file. The asset store owns every clip for
// the life of the app; the mixer reads clips from the audio thread, so a clip must not change
// while it may be playing.
struct AudioClip {
    enum class Format : uint8_t { Int16, Float32 };

    std::string name;
    int sampleRate = 0;  // frames per second
    int channels = 0;    // 1 or 2
    Format format = Format::Int16;
    std::vector<int16_t> pcm16;   // the samples when format is Int16
    std::vector<float> pcmFloat;  // the samples when format is Float32

    size_t FrameCount() const {
        if (channels <= 0)
            return 0;
        size_t samples = format == Format::Int16 ? pcm16.size() : pcmFloat.size();
        return samples / static_cast<size_t>(channels);
    }
    // Seconds at pitch 1.
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    // One sample as -1..1.
    float Sample(size_t frame, int channel) const {
        size_t i = frame * static_cast<size_t>(channels) + static_cast<size_t>(channel);
        return format == Format::Int16 ? static_cast<float>(pcm16[i]) * (1.0f / 32768.0f)
                                       : pcmFloat[i];
    }
};

}  // namespace engine
