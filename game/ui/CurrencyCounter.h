#pragma once

#include "engine/core/Component.h"

namespace game {

class GameController;

// The currency counter of the head-up display: the amount in short-scale form, and a green
// flash when it grows. It sits on the game controller's object, which creates it; its text is
// the controller's currencyText.
class CurrencyCounter : public engine::Component {
    COMPONENT_TYPE(CurrencyCounter)
public:
    void Bind(GameController& controller) { _controller = &controller; }

    // Shows the amount at once.
    void Show(double amount);
    // Flashes the text green and back; a flash already running is not restarted.
    void Flash();
    bool IsFlashing() const { return _currencyTextAnimating; }
    // Forgets a flash in progress (a new level is spawned).
    void Reset() { _currencyTextAnimating = false; }

private:
    void CurrencyTextFinishedAnimating();

    GameController* _controller = nullptr;  // on the same object
    bool _currencyTextAnimating = false;
};

}  // namespace game
