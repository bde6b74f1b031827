#pragma once

#include <string_view>

#include "engine/core/Layers.h"

namespace game {

// The game's object layers. Numbers are stable: content writes the names, and the collision
// matrix and ray masks are built from the numbers.
struct GameLayers {
    GameLayers() = delete;

    static constexpr int kGround = 8;    // surfaces the aim and resting balls see
    static constexpr int kObstacle = 9;  // standing bricks
    static constexpr int kBrick = 10;    // knocked-out bricks
    static constexpr int kPlayer = 11;   // the vehicle
    static constexpr int kTrigger = 12;  // track markers, gates, boxes
    static constexpr int kEffect = 13;   // projectiles, coins, debris

    // The layers the aim sees: a shot's path ends on the first of these it meets.
    static constexpr engine::LayerMask kAimMask = engine::LayerMask::Of({kObstacle, kGround});
};

struct LayerEntry {
    int layer;
    std::string_view name;
};

// Every game layer with the name content writes for it.
inline constexpr LayerEntry kLayerNames[] = {
    {GameLayers::kGround, "Ground"},   {GameLayers::kObstacle, "Obstacle"},
    {GameLayers::kBrick, "Brick"},     {GameLayers::kPlayer, "Player"},
    {GameLayers::kTrigger, "Trigger"}, {GameLayers::kEffect, "Effect"},
};

// The content name of a layer number, the engine's own layers included ("" when unnamed).
std::string_view LayerName(int layer);

}  // namespace game
