#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Pixels at each edge of the screen that notches, rounded corners and system bars may cover.
// Backgrounds still reach the edges; what must be seen or touched stays inside (SafeArea).
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The primary pointer (first touch or left mouse button) as the frontend saw it this frame.
// Positions are pixels with the origin at the bottom left, as screen projections give them.
struct Input {
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // went up this frame
    bool pointerHeld = false;  // is down now
    glm::vec2 pointerPosition{0.0f, 0.0f};
    int screenWidth = 540;
    int screenHeight = 960;
    ScreenInsets safeInsets;  // none unless the frontend knows of any

    // Helpers for the frontend and tests: they set the edge flags for the next frame.
    void Press(glm::vec2 position) {
        pointerDown = true;
        pointerHeld = true;
        pointerPosition = position;
    }
    void MoveTo(glm::vec2 position) { pointerPosition = position; }
    void Release() {
        pointerUp = true;
        pointerHeld = false;
    }
    void ClearEdges() {
        pointerDown = false;
        pointerUp = false;
    }
};

}  // namespace engine
