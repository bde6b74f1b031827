/*
 * Copies the pointer and screen state of one frame between the live engine::Input and a
 * RecordedFrame: CaptureFrame on the recording side, ApplyFrame on replay.
 */
#include "RecordedInput.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace app {

namespace {

// Clamped before the cast, which would otherwise wrap 65536 round to 0.
uint16_t ToScreen(int pixels) {
    return static_cast<uint16_t>(std::clamp(pixels, 1, 65535));
}

}  // namespace

RecordedFrame CaptureFrame(const engine::Input& input, float delta) {
    RecordedFrame frame;
    frame.delta = delta;
    frame.pointerDown = input.pointerDown;
    frame.pointerUp = input.pointerUp;
    frame.pointerHeld = input.pointerHeld;
    frame.screenWidth = ToScreen(input.screenWidth);
    frame.screenHeight = ToScreen(input.screenHeight);
    frame.pointerX = input.pointerPosition.x;
    frame.pointerY = input.pointerPosition.y;
    return frame;
}

// Leaves out frame.delta, which the caller has to pass to the tick itself.
void ApplyFrame(const RecordedFrame& frame, engine::Input& input) {
    input.pointerDown = frame.pointerDown;
    input.pointerUp = frame.pointerUp;
    input.pointerHeld = frame.pointerHeld;
    input.screenWidth = frame.screenWidth;
    input.screenHeight = frame.screenHeight;
    input.pointerPosition = {frame.pointerX, frame.pointerY};
}

}  // namespace app
