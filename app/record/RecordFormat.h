#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The layout of a run file, shared by RecordWriter and RecordReader. All numbers are little
// endian.
//
//   "BRKTRUN\n"              8 bytes
//   u16 version              kRecordVersion
//   sections, each           u8 kind, u32 payload bytes, payload, u32 CRC-32 of kind, length
//                            and payload
//     'H' header             str8 build, u64 seed, i32 level,
//                            u16 saved values: str8 key, u8 0 + i32 | u8 1 + str16,
//                            u16 content files: str16 path, u64 hash
//     'F' frames (many)      u16 count, then per frame u8 flags and what they announce:
//                            f32 x, f32 y in pixels (kPosition), f32 delta (kDelta),
//                            u16 width, u16 height (kScreen); the first frame of a section
//                            announces everything, so each section reads on its own
//     'O' outcome (optional) str16 result line, u64 state hash
//     'E' end                empty
//
// Frames go in sections of at most kFramesPerSection, each with its own checksum, so damage
// is found to within a few hundred bytes.
namespace app::record_format {

constexpr std::string_view kMagic = "BRKTRUN\n";
constexpr uint16_t kRecordVersion = 1;
constexpr size_t kFramesPerSection = 256;

constexpr uint8_t kHeader = 'H';
constexpr uint8_t kFrames = 'F';
constexpr uint8_t kOutcome = 'O';
constexpr uint8_t kEnd = 'E';

// Bits of a frame's flags byte.
constexpr uint8_t kDown = 1 << 0;
constexpr uint8_t kUp = 1 << 1;
constexpr uint8_t kHeld = 1 << 2;
constexpr uint8_t kPosition = 1 << 3;
constexpr uint8_t kDelta = 1 << 4;
constexpr uint8_t kScreen = 1 << 5;
constexpr uint8_t kKnownFlags = kDown | kUp | kHeld | kPosition | kDelta | kScreen;

// The bytes a section adds around its payload: kind, length, checksum.
constexpr size_t kSectionHead = 5;
constexpr size_t kSectionTail = 4;

}  // namespace app::record_format
