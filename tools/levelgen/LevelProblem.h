#pragma once

#include <string>
#include <vector>

namespace levelgen {

// One thing wrong with a level, for the level designer:
//   "Levels/Level0.json: Level0/Structures/Wall1/Brick12: layer must be Obstacle, is Brick"
// `object` is the object path from the level's root (empty for the file itself).
struct LevelProblem {
    std::string file;
    std::string object;
    std::string message;

    std::string ToString() const {
        return file + ": " + (object.empty() ? "" : object + ": ") + message;
    }
};

using LevelProblems = std::vector<LevelProblem>;

}  // namespace levelgen
