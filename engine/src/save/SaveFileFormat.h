#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save/SaveContents.h"

// The bytes of a save file. One line of compact JSON:
//
//   {"format":1,"generation":7,"ints":{"LEVEL":3},"strings":{"TIME":"NotSet"},"crc32":"1a2b3c4d"}\n
//
// The CRC-32 covers every byte before `,"crc32":`, and the checksum field, the closing brace
// and the one line break always end the file in exactly that form. So a single flipped bit
// anywhere is caught (by the CRC before the field, by the fixed form after it), and so is any
// truncation (the only line break in the file is its last byte: compact JSON escapes the line
// breaks inside strings). Plain JSON alone would take roughly one bit flip in seven as a
// valid save with a wrong value.
namespace engine::save_file {

inline constexpr int kFormatVersion = 1;
// Caps checked before the JSON parser runs: its recursion (and dump's) has no depth limit of
// its own, and no real save comes near either figure.
inline constexpr size_t kMaxFileBytes = 1024 * 1024;
inline constexpr int kMaxNestingDepth = 8;
// Generations count save attempts; far past any real count, this keeps every sum on them
// (a skip past an unreadable file, the next attempt) from wrapping round to reuse one.
inline constexpr uint64_t kMaxGeneration = uint64_t{1} << 62;

// Whether the text can be a key or a string value: JSON text must be UTF-8.
bool IsStorableText(std::string_view text);

std::string Encode(const SaveContents& contents);

// Either the contents or, when the bytes are not a save this game wrote, what is wrong with
// them (naming the field at fault where there is one).
struct Decoded {
    std::optional<SaveContents> contents;
    std::string error;
};
Decoded Decode(std::string_view bytes);

}  // namespace engine::save_file
