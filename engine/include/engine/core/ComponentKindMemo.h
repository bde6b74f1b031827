#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// Answers "is this component a T?" for one walk over many components. A dynamic_cast that
// fails compares class names as strings, and a walk over a level's subtree asks it of every
// collider, body and renderer it passes. The answer depends only on the component's concrete
// class, and a walk meets few of those, so it is kept per class (keyed by the class's
// type_info, in a small open-addressed table) and reused. Once the table is full, a class not
// in it is simply cast every time.
template <class T>
class ComponentKindMemo {
public:
    T* Cast(Component& component) {
        const std::type_info* kind = &typeid(component);
        size_t slot = SlotOf(kind);
        for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
            if (_kinds[slot] == kind)
                return _isT[slot] ? static_cast<T*>(&component) : nullptr;
            if (_kinds[slot] == nullptr) {
                T* cast = dynamic_cast<T*>(&component);
                _kinds[slot] = kind;
                _isT[slot] = cast != nullptr;
                return cast;
            }
        }
        return dynamic_cast<T*>(&component);
    }

private:
    static constexpr int kSlotBits = 5;
    static constexpr size_t kSlots = size_t{1} << kSlotBits;  // well above the kinds a level mixes

    static size_t SlotOf(const std::type_info* kind) {
        // type_info objects sit a few words apart: drop the alignment bits, then spread them
        // over the table (Fibonacci hashing keeps the top bits of the product).
        const uint64_t bits = reinterpret_cast<std::uintptr_t>(kind) >> 3;
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }

    std::array<const std::type_info*, kSlots> _kinds{};
    std::array<bool, kSlots> _isT{};
};

}  // namespace engine
