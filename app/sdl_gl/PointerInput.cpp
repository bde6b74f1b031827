/*
 * Maps window and touch positions to drawable pixels and feeds them to the game's pointer as
 * presses, moves and releases. Handle filters the SDL events and passes them to Press, MoveTo and
 * Release, which either act on the input at once or, while a press is held over, update the
 * waiting state. BeginFrame then replays that state, so it must run before the new frame's events.
 */
#include "PointerInput.h"

namespace app {

// Sizes of zero or less become 1, which keeps the divisions in FromWindow defined.
void PointerInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
}

// The half moves the point to the centre of its window unit before scaling, and y is flipped. With
// an 800 x 600 window and 1600 x 1200 pixels, (0, 0) becomes (1, 1199).
glm::vec2 PointerInput::FromWindow(int x, int y) const {
    float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(_pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives touch positions as fractions of the window from its top left, so only the pixel size
// is needed.
glm::vec2 PointerInput::FromTouch(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

void PointerInput::BeginFrame(engine::Input& input) {
    if (!_pressWaiting)
        return;
    // The flag is cleared as the press is applied, so the events that follow go straight to the
    // input.
    _pressWaiting = false;
    input.Press(_waitingAt);
    if (_releaseWaiting) {
        _releaseWaiting = false;
        input.Release();  // lifted again: a tap in the next frame
    }
}

void PointerInput::Release(engine::Input& input, glm::vec2 position) {
    if (_pressWaiting) {
        // The waiting press takes over the lift position, so a tap that is held over lands where
        // the finger left.
        _waitingAt = position;
        _releaseWaiting = true;
        return;
    }
    input.MoveTo(position);
    input.Release();
}

void PointerInput::Press(engine::Input& input, glm::vec2 position) {
    // A release is already recorded in this input, so the press is kept back.
    if (input.pointerUp) {
        _pressWaiting = true;
        _waitingAt = position;
        return;
    }
    input.Press(position);
}

void PointerInput::MoveTo(engine::Input& input, glm::vec2 position) {
    if (_pressWaiting) {
        _waitingAt = position;
        return;
    }
    input.MoveTo(position);
}

bool PointerInput::Handle(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            Press(input, FromWindow(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            Release(input, FromWindow(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Mouse motion is also dropped while a finger is down, as it would pull the pointer
            // away from that finger.
            if (event.motion.which == SDL_TOUCH_MOUSEID || _fingerDown)
                return false;
            MoveTo(input, FromWindow(event.motion.x, event.motion.y));
            return true;
        case SDL_FINGERDOWN:
            if (_fingerDown)
                return false;
            _fingerDown = true;
            _finger = event.tfinger.fingerId;
            Press(input, FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!_fingerDown || event.tfinger.fingerId != _finger)
                return false;
            MoveTo(input, FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!_fingerDown || event.tfinger.fingerId != _finger)
                return false;
            _fingerDown = false;
            Release(input, FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        default:
            return false;
    }
}

}  // namespace app
