#include "PointerInput.h"

namespace app {

void PointerInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _pixelWidth = pixelWidth > 0 ? pixelWidth : 1;
    _pixelHeight = pixelHeight > 0 ? pixelHeight : 1;
}

glm::vec2 PointerInput::FromWindow(int x, int y) const {
    float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(_pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

glm::vec2 PointerInput::FromTouch(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

bool PointerInput::Handle(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            input.Press(FromWindow(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            input.MoveTo(FromWindow(event.button.x, event.button.y));
            input.Release();
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || _fingerDown)
                return false;
            input.MoveTo(FromWindow(event.motion.x, event.motion.y));
            return true;
        case SDL_FINGERDOWN:
            if (_fingerDown)
                return false;
            _fingerDown = true;
            _finger = event.tfinger.fingerId;
            input.Press(FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!_fingerDown || event.tfinger.fingerId != _finger)
                return false;
            input.MoveTo(FromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (!_fingerDown || event.tfinger.fingerId != _finger)
                return false;
            _fingerDown = false;
            input.MoveTo(FromTouch(event.tfinger.x, event.tfinger.y));
            input.Release();
            return true;
        default:
            return false;
    }
}

}  // namespace app
