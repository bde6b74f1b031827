#pragma once

#include "RunRecord.h"

#include <glm/vec2.hpp>

namespace engine {
struct Input;
}

namespace app {

// The frame as a recording keeps it: the pointer stepped to eighths of a reference unit.
RecordedFrame CaptureFrame(const engine::Input& input, float delta);

// Sets the scene's input to the recorded frame: edges, hold, screen size and the position in
// pixels of that screen. The recorder applies its own capture too, so the game it records
// plays on exactly the input a replay gives.
void ApplyFrame(const RecordedFrame& frame, engine::Input& input);

// `pixels` moved to the nearest position a recording keeps on a screen of that size, which a
// recording then keeps exactly: the bot puts its finger only there, so that recording what it
// plays changes nothing in how it plays.
glm::vec2 OnRecordGrid(glm::vec2 pixels, int screenWidth, int screenHeight);

}  // namespace app
