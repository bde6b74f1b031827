#pragma once

#include <nlohmann/json.hpp>

#include "LevelSource.h"
#include "TrackLayout.h"

namespace levelgen {

// Dimensions the written levels share with the game's templates and rest heights.
struct LevelMetrics {
    static constexpr float kRoadTop = 0.2f;      // balls rest at 0.24 on any ground but grass
    static constexpr float kRoadWidth = 6.4f;    // the steering reaches 2 m either side
    static constexpr float kGrassTop = -0.81f;   // balls rest at -0.8 on "Grass"
    static constexpr float kBrickSize = 0.5f;    // templates/Brick
    static constexpr float kEndMargin = 2.5f;    // the "LevelEnd" trigger, before the last point
    static constexpr float kFinishLane = 80.0f;  // room kept for templates/Finish's lane
};

// Turns a level description into the level template (content/Levels/<name>.json): the Level
// root, the track (markers, curve, camera rig), the tagged triggers, ground, gates, power
// boxes, structures of bricks and scenery. The same description always gives the same file.
nlohmann::ordered_json WriteLevel(const LevelSource& level);

// The template as it is stored: two-space indents, one object per line for the long lists
// (bricks, road pieces), ending with a newline.
std::string FormatLevel(const nlohmann::ordered_json& level);

}  // namespace levelgen
