#pragma once

#include <SDL.h>

#include "engine/core/Input.h"

namespace app {

// Turns SDL mouse and touch events into the game's one pointer (engine::Input): the left
// mouse button, or the first finger down until it lifts (other fingers are ignored). The
// mouse events SDL makes up from touches are skipped so a tap counts once. Positions become
// drawable pixels with the origin at the bottom left.
//
// A frame's input holds one press and one release. A finger lifted and put down again between
// two frames would read as a press then a release in one frame (the game would take the new
// touch as lifted), so a press that comes after a release in the same frame waits for the
// next frame (BeginFrame); moves meanwhile follow it.
class PointerInput {
public:
    // Window size in screen units and drawable size in pixels (they differ on dense displays).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Call before the frame's events: applies a press held over from the last frame.
    void BeginFrame(engine::Input& input);
    // Applies one event to `input`; returns true when it was a pointer event.
    bool Handle(const SDL_Event& event, engine::Input& input);

private:
    void Press(engine::Input& input, glm::vec2 position);
    void MoveTo(engine::Input& input, glm::vec2 position);
    void Release(engine::Input& input, glm::vec2 position);

    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    int _windowWidth = 1, _windowHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    bool _pressWaiting = false;    // a press for the next frame, at _waitingAt
    bool _releaseWaiting = false;  // ... lifted again before that frame
    glm::vec2 _waitingAt{0.0f};
};

}  // namespace app
