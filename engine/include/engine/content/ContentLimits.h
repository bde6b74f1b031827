#pragma once

#include <cstddef>

namespace engine {

// Caps checked before any JSON is parsed. The JSON library parses, copies and prints values
// recursively, so very deep input would overflow the stack: the depth is measured first with
// a byte scan. The size cap keeps a stray binary or log file from being read whole.
struct ContentLimits {
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxJsonDepth = 64;  // nested arrays and objects
};

}  // namespace engine
