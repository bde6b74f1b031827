#pragma once

#include "RunRecord.h"

namespace engine {
struct Input;
}

namespace app {

// The frame as a recording keeps it (screen sizes are held within 1 to 65535 pixels).
RecordedFrame CaptureFrame(const engine::Input& input, float delta);

// Sets the scene's input to the recorded frame: edges, hold, screen size and position.
void ApplyFrame(const RecordedFrame& frame, engine::Input& input);

}  // namespace app
