#pragma once

#include <SDL.h>

#include "engine/core/Input.h"

namespace app {

// Turns SDL mouse and touch events into the game's one pointer (engine::Input): the left
// mouse button, or the first finger down until it lifts (other fingers are ignored). The
// mouse events SDL makes up from touches are skipped so a tap counts once. Positions become
// drawable pixels with the origin at the bottom left.
class PointerInput {
public:
    // Window size in screen units and drawable size in pixels (they differ on dense displays).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Applies one event to `input`; returns true when it was a pointer event.
    bool Handle(const SDL_Event& event, engine::Input& input);

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    int _windowWidth = 1, _windowHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
};

}  // namespace app
