/*
 * Maps layer numbers to names and back, starting from the engine's own names and extended through
 * Register. The mapping is one to one: a name belongs to one number, and a number keeps the name
 * it was first given.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// clang-format off
constexpr std::array<std::string_view, Layers::kFirstGameLayer> kEngineNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
// clang-format on
}  // namespace

std::string_view Layers::EngineName(int layer) {
    if (layer < 0 || layer >= kFirstGameLayer)
        return {};
    return kEngineNames[static_cast<size_t>(layer)];
}

LayerNames::LayerNames() {
    for (int layer = 0; layer < Layers::kFirstGameLayer; ++layer) {
        if (!Layers::EngineName(layer).empty())
            Register(layer, Layers::EngineName(layer));
    }
}

void LayerNames::Register(int layer, std::string_view name) {
    ENGINE_ASSERT(layer >= 0 && layer < Layers::kCount, "a layer number is 0..31");
    ENGINE_ASSERT(!name.empty(), "a layer needs a name");
    // Registering the same pair again passes both checks and changes nothing; giving layer 9 a
    // name that layer 8 holds trips the first.
    const int known = FromName(name);
    ENGINE_ASSERT(known < 0 || known == layer, "one layer name on two numbers");
    std::string& slot = _names[static_cast<size_t>(layer)];
    ENGINE_ASSERT(slot.empty() || slot == name, "two names for one layer number");
    slot = name;
}

int LayerNames::FromName(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < Layers::kCount; ++i) {
        if (_names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string_view LayerNames::Name(int layer) const {
    if (layer < 0 || layer >= Layers::kCount)
        return {};
    return _names[static_cast<size_t>(layer)];
}

}  // namespace engine
