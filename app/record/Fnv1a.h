#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// 64-bit FNV-1a: simple, fast enough for a frame's state, and the same on every platform.
// Used for content stamps and state hashes, never where an adversary chooses the input.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes)
            AddByte(static_cast<uint8_t>(c));
    }
    // A number as its eight bytes, low first.
    void AddWord(uint64_t word) {
        for (int i = 0; i < 8; ++i)
            AddByte(static_cast<uint8_t>(word >> (8 * i)));
    }
    uint64_t Value() const { return _hash; }

private:
    void AddByte(uint8_t byte) {
        _hash ^= byte;
        _hash *= 0x100000001B3ull;
    }
    uint64_t _hash = 0xCBF29CE484222325ull;
};

}  // namespace app
