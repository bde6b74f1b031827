#include "RecordedInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"

namespace app {

namespace {

// The UI's portrait reference screen, and the steps a position is kept in.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
constexpr float kStepsPerUnit = 8.0f;

int16_t ToSteps(float pixels, int screenPixels, float reference) {
    const float steps = pixels / static_cast<float>(screenPixels) * reference * kStepsPerUnit;
    // A pointer dragged out of the window can be anywhere; the steps hold over three screens.
    const float held = std::clamp(std::round(steps), -32768.0f, 32767.0f);
    return static_cast<int16_t>(held);
}

float ToPixels(int16_t steps, int screenPixels, float reference) {
    return static_cast<float>(steps) / kStepsPerUnit / reference * static_cast<float>(screenPixels);
}

uint16_t ToScreen(int pixels) {
    return static_cast<uint16_t>(std::clamp(pixels, 1, 65535));
}

}  // namespace

glm::vec2 OnRecordGrid(glm::vec2 pixels, int screenWidth, int screenHeight) {
    const int width = ToScreen(screenWidth);
    const int height = ToScreen(screenHeight);
    return {ToPixels(ToSteps(pixels.x, width, kReferenceWidth), width, kReferenceWidth),
            ToPixels(ToSteps(pixels.y, height, kReferenceHeight), height, kReferenceHeight)};
}

RecordedFrame CaptureFrame(const engine::Input& input, float delta) {
    RecordedFrame frame;
    frame.delta = delta;
    frame.pointerDown = input.pointerDown;
    frame.pointerUp = input.pointerUp;
    frame.pointerHeld = input.pointerHeld;
    frame.screenWidth = ToScreen(input.screenWidth);
    frame.screenHeight = ToScreen(input.screenHeight);
    frame.pointerX = ToSteps(input.pointerPosition.x, frame.screenWidth, kReferenceWidth);
    frame.pointerY = ToSteps(input.pointerPosition.y, frame.screenHeight, kReferenceHeight);
    return frame;
}

void ApplyFrame(const RecordedFrame& frame, engine::Input& input) {
    input.pointerDown = frame.pointerDown;
    input.pointerUp = frame.pointerUp;
    input.pointerHeld = frame.pointerHeld;
    input.screenWidth = frame.screenWidth;
    input.screenHeight = frame.screenHeight;
    input.pointerPosition = {ToPixels(frame.pointerX, frame.screenWidth, kReferenceWidth),
                             ToPixels(frame.pointerY, frame.screenHeight, kReferenceHeight)};
}

}  // namespace app
