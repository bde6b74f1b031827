#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// The project's object layers: a fixed table of names and numbers shared by content (which
// names layers), physics (collision matrix, ray masks) and the renderer. Layer numbers are
// stable: content files and masks store them.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kGround = 8;    // surfaces the aim and resting balls see
    static constexpr int kObstacle = 9;  // standing bricks
    static constexpr int kBrick = 10;    // knocked-out bricks
    static constexpr int kPlayer = 11;   // the vehicle
    static constexpr int kTrigger = 12;  // track markers, gates, boxes
    static constexpr int kEffect = 13;   // projectiles, coins, debris

    // The number of a named layer, or -1 when no layer has that name.
    static int FromName(std::string_view name);
    // The name of a layer number ("" for an unused number).
    static std::string_view Name(int layer);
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
    // Mask of the named layers; unknown names are skipped (content validation reports them).
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
    constexpr bool Contains(int layer) const { return (bits >> layer) & 1u; }
};

}  // namespace engine
