#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class GameController;

// The feedback every button of the game gives when pressed: a click, a short bounce and a
// brief lock against a second press (which also keeps the finger from steering). It sits on
// the game controller's object, which creates it.
class ButtonFeedback : public engine::Component {
    COMPONENT_TYPE(ButtonFeedback)
public:
    void Bind(GameController& controller) { _controller = &controller; }

    // Plays the press on the button. Returns the seconds until the feedback ends, or -1 when
    // another press is still being animated (then nothing happens). The rows of the settings
    // panel (settingButton) animate their knob instead of bouncing. Without the fade image
    // nothing ends the lock but Release.
    float AnimateButton(engine::Transform& buttonTransform, bool useFadeImage, bool playSound,
                        bool settingButton);
    bool IsAnimating() const { return _buttonAnimating; }
    // Ends the lock at once (a new level is spawned).
    void Release() { _buttonAnimating = false; }

private:
    friend struct GameTestAccess;

    void ButtonFinishedAnimating();

    GameController* _controller = nullptr;  // on the same object
    bool _buttonAnimating = false;
};

}  // namespace game
