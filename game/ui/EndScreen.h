#pragma once

#include "engine/core/Component.h"

namespace game {

class ButtonFeedback;
class GameController;

// The end screen: after the level bar's result animation, one button ("CLAIM" after a win,
// "RETRY" after a loss) under the emoji and, after a win, the turning rays and the reward
// the claim pays ("+37"). Its tap leads to
// the clean-up that spawns the next level. It sits on the game controller's object, which
// creates it; its widgets are the controller's fields.
class EndScreen : public engine::Component {
    COMPONENT_TYPE(EndScreen)
public:
    void Bind(GameController& controller, ButtonFeedback& feedback);

    // Shows the button, and a reward above it when there is one; the button takes taps once
    // its pop has finished.
    void Show(bool victory, double reward);
    // The button's tap: the screen leaves and the controller's CleanUp follows 0.2 s later.
    // Returns false when the button takes no taps (during its pop, or a tap already taken).
    bool Leave();
    // Puts the screen's widgets back as a new level expects them.
    void Hide();
    // The screen covers the game from Show until the next level is spawned (Reset).
    bool IsUp() const { return _up; }
    void Reset() { _up = false; }

    void EnableOverButton();
    void DisableOverButton();

private:
    friend struct GameTestAccess;

    void CleanUp();

    GameController* _controller = nullptr;  // on the same object
    ButtonFeedback* _feedback = nullptr;    // on the same object
    bool _up = false;
};

}  // namespace game
