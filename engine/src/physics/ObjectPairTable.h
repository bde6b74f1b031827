#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pairs of Bullet objects with a 32-bit value each, for one step's contact diff: Reset, fill,
// probe, and the next Reset forgets everything at once (slots of an older generation count as
// empty). Keys are the objects' addresses, so probing never touches the objects themselves.
// Open addressing with linear probing; the storage is kept between steps.
class ObjectPairTable {
public:
    // Ready for up to `count` keys.
    void Reset(size_t count) {
        size_t capacity = 64;
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity > _slots.size() || ++_generation == 0) {
            _slots.assign(capacity > _slots.size() ? capacity : _slots.size(), Slot{});
            _generation = 1;
        }
        _mask = _slots.size() - 1;
    }

    // Two objects' addresses, in either order.
    struct ObjectPair {
        uintptr_t low = 0;
        uintptr_t high = 0;
        friend bool operator==(const ObjectPair&, const ObjectPair&) = default;
    };
    static ObjectPair Of(const void* a, const void* b) {
        const auto x = reinterpret_cast<uintptr_t>(a);
        const auto y = reinterpret_cast<uintptr_t>(b);
        return x < y ? ObjectPair{x, y} : ObjectPair{y, x};
    }

    // The value stored for `key`, or null.
    uint32_t* Find(ObjectPair key) {
        for (size_t i = Home(key);; i = (i + 1) & _mask) {
            Slot& s = _slots[i];
            if (s.generation != _generation)
                return nullptr;
            if (s.key == key)
                return &s.value;
        }
    }

    // Stores `value` for a key that is not in the table yet.
    void Insert(ObjectPair key, uint32_t value) {
        size_t i = Home(key);
        while (_slots[i].generation == _generation)
            i = (i + 1) & _mask;
        _slots[i] = {key, value, _generation};
    }

private:
    struct Slot {
        ObjectPair key;
        uint32_t value = 0;
        uint32_t generation = 0;
    };

    size_t Home(ObjectPair key) const {
        const uint64_t mixed = (static_cast<uint64_t>(key.low) * 0x9E3779B97F4A7C15ull) ^
                               (static_cast<uint64_t>(key.high) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<size_t>(mixed >> 32) & _mask;
    }

    std::vector<Slot> _slots;
    size_t _mask = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
