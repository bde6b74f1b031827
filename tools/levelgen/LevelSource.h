#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "LevelProblem.h"
#include "game/session/Constants.h"

namespace levelgen {

// A short description of one level, written by hand (content/levels-src/Level0.json) and
// turned into the level template by LevelWriter. Places along the track are given as `at`,
// metres of track from its first point, and `side`, metres to the right of the track's middle
// (negative: left), so a description survives moving the track's points.
//
//   {
//     "name": "Level0", "levelSpeed": 6, "palette": "Palette1",
//     "track": [[-7, 0], [5, 0], [17, 0], [27, 3], ...],    x, z of each track point
//     "start": 3,                                           the start line
//     "turns": [22],                                        "Turn" markers
//     "structures": [{"kind": "wall", "size": [8, 4], "at": 18, "side": 0,
//                     "facing": "plusX", "color": "Blue"}],
//     "gates": [{"at": 9, "left": "GainPower", "right": "GainFireRate"},
//               {"at": 30, "side": 1.2, "type": "GainRange",
//                "moving": {"dir": "plusZ", "distance": 2, "duration": 1.5}}],
//     "powerBoxes": [{"at": 26, "powerUp": "Fire"}],
//     "ground": [{"name": "Grass", "at": 40, "side": 9, "size": [8, 6], "top": -0.5}],
//     "scenery": {"trees": 16, "seed": 3}
//   }
//
// A wall's size is bricks across the track by bricks high, and optionally bricks deep along the
// track ([W, H, D]; one by default: a thick wall takes power to get through); a tower's is
// bricks on each side of its square footprint by bricks high. Colours name a brick template
// variant ("Blue" = templates/BrickBlue; "Red", the default, = templates/Brick).
struct StructureSource {
    enum class Kind { Wall, Tower };
    Kind kind = Kind::Wall;
    int width = 1;
    int height = 1;
    int depth = 1;  // walls only: a tower is as deep as it is wide
    float at = 0.0f;
    float side = 0.0f;
    game::Constants::Direction facing = game::Constants::Direction::plusX;
    std::string color;  // empty: the palette's colour for this kind
};

struct GateSource {
    float at = 0.0f;
    float side = 0.0f;  // a pair's middle, or a single gate's place
    // A pair: two partner gates sharing a post, one each side of `side`.
    std::optional<game::Constants::GateType> left;
    std::optional<game::Constants::GateType> right;
    // A single gate. Two that stand side by side are written as a pair (GatePairs.h).
    std::optional<game::Constants::GateType> type;
    bool moving = false;
    game::Constants::Direction moveDirection = game::Constants::Direction::plusZ;
    float moveDistance = 0.0f;
    float moveDuration = 1.0f;
};

struct PowerBoxSource {
    float at = 0.0f;
    float side = 0.0f;
    game::Constants::PowerUp powerUp = game::Constants::PowerUp::Fire;
};

// An extra piece of ground beside the track: a box whose top is at `top`, `size` metres
// along and across the track.
struct GroundSource {
    std::string name = "Grass";
    float at = 0.0f;
    float side = 0.0f;
    glm::vec2 size{4.0f, 4.0f};
    float top = -0.83f;
};

struct LevelSource {
    std::string name;
    float levelSpeed = 6.0f;
    game::Constants::Palette palette = game::Constants::Palette::Palette1;
    std::vector<glm::vec2> track;  // x, z
    float start = 3.0f;
    std::vector<float> turns;
    std::vector<StructureSource> structures;
    std::vector<GateSource> gates;
    std::vector<PowerBoxSource> powerBoxes;
    std::vector<GroundSource> ground;
    int trees = 0;
    uint32_t scenerySeed = 1;
};

// Reads a description; every problem found is added to `problems` (naming `file` and the key,
// "structures[1].size") and nothing is returned when there was any.
std::optional<LevelSource> ParseLevelSource(std::string_view text, const std::string& file,
                                            LevelProblems& problems);

}  // namespace levelgen
