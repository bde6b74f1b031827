#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A strict reader of RIFF/WAVE files: PCM with 8 or 16 bits, IEEE float with 32 or 64 bits
// (plain or in the extensible format), one or two channels, any sample rate. Chunks other
// than "fmt " and "data" are skipped. Anything else, or a file whose sizes do not add up
// (truncated chunks, a partial last frame, a block size that disagrees with the format), is
// refused rather than guessed at.
//
// On failure returns false and sets `error` to a sentence that starts with `fileName`;
// `out` is then left untouched. On success `out` keeps its name.
bool DecodeWav(std::span<const uint8_t> bytes, const std::string& fileName, AudioClip& out,
               std::string& error);

// The same for callers that name the file themselves (the asset store): nothing on success,
// else the reason alone ("has no data chunk").
std::optional<std::string> DecodeWavBytes(std::span<const uint8_t> bytes, AudioClip& out);

// Reads and decodes a WAV file; the clip is named `name`. An unreadable file is an error that
// names the path.
bool LoadWavFile(const std::string& path, const std::string& name, AudioClip& out,
                 std::string& error);

}  // namespace engine
