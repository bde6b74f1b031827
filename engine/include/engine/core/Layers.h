#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Object layers are numbers 0..31: physics keeps a collision matrix and ray masks over them,
// the renderer a culling mask. The engine fixes only the few layers it uses itself; a game
// names the rest (LayerNames::Register) so its content can write layers by name.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    // Layers below this number are the engine's; a game registers its own from here on.
    static constexpr int kFirstGameLayer = 8;

    // The engine's name of one of its own layers ("" for any other number).
    static std::string_view EngineName(int layer);
};

// The names content uses for layers, resolved to numbers once, while a file loads. Starts
// with the engine's own layers ("Default", "Ignore Raycast", "UI", ...).
class LayerNames {
public:
    LayerNames();

    // Names layer `layer`; a second name for a number, or a name on two numbers, is an error.
    void Register(int layer, std::string_view name);

    // The number of a named layer, or -1 when no layer has that name.
    int FromName(std::string_view name) const;
    // The name of a layer number ("" for an unnamed number).
    std::string_view Name(int layer) const;

private:
    std::array<std::string, Layers::kCount> _names;
};

// A set of layers as a bit mask (bit n = layer n).
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            m.bits |= 1u << l;
        return m;
    }
    constexpr bool Contains(int layer) const { return (bits >> layer) & 1u; }
};

}  // namespace engine
