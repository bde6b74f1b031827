#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveContents.h"

namespace app {

// One frame of a recorded run: what the frame loop handed the scene before its tick.
//
// The pointer is kept exactly as the scene read it, in pixels of the screen (origin at the
// bottom left) whose size is kept beside it: the replay hands the game the same screen and the
// same floats. (Any rounding, even to a small step of the UI's reference units, would change
// the floats the steering computes with, and the bot's margin on a level can be smaller.)
struct RecordedFrame {
    float delta = 1.0f / 30.0f;  // seconds, bit for bit as the tick got them
    bool pointerDown = false;    // went down this frame
    bool pointerUp = false;      // went up this frame
    bool pointerHeld = false;    // is down now
    float pointerX = 0.0f;       // pixels
    float pointerY = 0.0f;
    uint16_t screenWidth = 540;  // pixels, as the scene's input said
    uint16_t screenHeight = 960;

    bool operator==(const RecordedFrame&) const = default;
};

// A content file the run read, by its path under the content root and a hash of its bytes.
struct ContentStamp {
    std::string path;  // "Levels/Level3.json"
    uint64_t hash = 0;

    bool operator==(const ContentStamp&) const = default;
};

// How a recorded run ended where it was recorded: its result line and the state hash after
// its last frame. A replay that ends otherwise shows the build or the content plays another
// game.
struct RunOutcome {
    std::string resultLine;  // "bot: level=0 result=won coins=7 ..."
    uint64_t stateHash = 0;

    bool operator==(const RunOutcome&) const = default;
};

// Everything that decides a run: which build and content played it, how the game started
// (seed, level, the saved progress and settings it read) and every frame's delta and pointer.
struct RunRecord {
    std::string build;         // BuildId() of the recording program
    uint64_t seed = 1;         // the scene's seed; the random levels are drawn from it too
    int32_t level = -1;        // the level index the game was started at (-1: the saved one)
    engine::SaveValues saved;  // the save store's values when the game started
    std::vector<ContentStamp> content;  // sorted by path
    std::vector<RecordedFrame> frames;
    std::optional<RunOutcome> outcome;

    bool operator==(const RunRecord&) const = default;
};

}  // namespace app
