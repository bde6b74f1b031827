#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class GameController;

// The currency counter of the head-up display: the amount in short-scale form, a green flash
// when it grows, and a count-up when a reward is claimed. It sits on the game controller's object,
// which creates it; its text is the controller's currencyText.
class CurrencyCounter : public engine::Component {
    COMPONENT_TYPE(CurrencyCounter)
public:
    void Bind(GameController& controller) { _controller = &controller; }

    // Shows the amount at once (ending a count-up).
    void Show(double amount);
    // Counts the shown amount up from one value to the other with a flash, in the same short
    // time whatever the difference.
    void CountUp(double from, double to);
    static constexpr float kCountUpSeconds = 0.6f;
    // Flashes the text green and back; a flash already running is not restarted.
    void Flash();
    bool IsFlashing() const { return _currencyTextAnimating; }
    // Forgets a flash in progress (a new level is spawned).
    void Reset() { _currencyTextAnimating = false; }

private:
    void CurrencyTextFinishedAnimating();
    void Draw(double amount);

    GameController* _controller = nullptr;  // on the same object
    bool _currencyTextAnimating = false;
    engine::Tween _countUp;
    float _countUpDone = 0.0f;  // how far the count-up has come, 0 to 1
};

}  // namespace game
