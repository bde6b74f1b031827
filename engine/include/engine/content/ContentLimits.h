#pragma once

#include <cstddef>

namespace engine {

// Caps checked before any JSON is parsed. The JSON library parses, copies and prints values
// recursively, so very deep input would overflow the stack: the depth is measured first with
// a byte scan. The size cap keeps a stray binary or log file from being read whole.
struct ContentLimits {
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxJsonDepth = 64;  // nested arrays and objects
    // The largest magnitude a float field takes. Nothing in a level is a million metres,
    // metres per second or seconds; past it a float is coarser than 6 cm, so physics and
    // splines stop making sense long before the float itself overflows. A typo such as 1e30
    // is caught here instead.
    static constexpr double kMaxFloatMagnitude = 1e6;
};

}  // namespace engine
