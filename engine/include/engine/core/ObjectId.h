#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Names one scene object or component across frames. The index is 1-based so that a
// zero-initialised id is null; the generation changes whenever the slot is freed or the
// object starts a new life out of a pool, so an old id stops resolving instead of
// pointing at whatever reuses the slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr explicit operator bool() const { return index != 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(engine::ObjectId id) const noexcept {
        // Both halves in 64 bits, then folded to size_t: 32 bits on wasm32.
        return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) ^ id.index);
    }
};
