#include "engine/core/Layers.h"

namespace engine {
namespace {
// Unnamed numbers are free for later layers.
// clang-format off
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Ground",  "Obstacle",      "Brick",          "Player", "Trigger", "Effect", "", ""};
// clang-format on
}  // namespace

int Layers::FromName(std::string_view name) {
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i) {
        if (kNames[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string_view Layers::Name(int layer) {
    if (layer < 0 || layer >= kCount)
        return {};
    return kNames[static_cast<size_t>(layer)];
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = Layers::FromName(n);
        if (l >= 0)
            m.bits |= 1u << l;
    }
    return m;
}

}  // namespace engine
