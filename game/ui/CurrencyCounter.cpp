/*
 * Draws the currency amount and animates its changes. Show and CountUp both stop a running count
 * first, since its next step would otherwise overwrite the newer amount. The flash runs apart from
 * the count, guarded by its own flag, which the tween's completion clears.
 */
#include "game/ui/CurrencyCounter.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/session/GameController.h"
#include "game/ui/ShortScaleString.h"

namespace game {

void CurrencyCounter::Show(double amount) {
    _countUp.Kill();
    Draw(amount);
}

void CurrencyCounter::Draw(double amount) {
    if (engine::Text* text = _controller->currencyText.Get())
        text->text = ShortScaleString::ParseDouble(amount, 1, 1000, true);
}

void CurrencyCounter::CountUp(double from, double to) {
    _countUp.Kill();
    Flash();
    Draw(from);
    // The counter passes whole amounts only, and lands on the new amount exactly.
    _countUpDone = 0.0f;
    _countUp = scene().System<engine::Tweens>().To(
        *this, [this] { return _countUpDone; },
        [this, from, to](float done) {
            _countUpDone = done;
            // Counting from 100 to 105, halfway gives 102.5 and draws 102. The last step draws the
            // target itself, so a fractional target is not floored.
            Draw(done >= 1.0f ? to : std::floor(from + (to - from) * static_cast<double>(done)));
        },
        1.0f, kCountUpSeconds);
}

void CurrencyCounter::Flash() {
    if (_currencyTextAnimating)
        return;
    engine::Text* text = _controller->currencyText.Get();
    if (!text)
        return;
    _currencyTextAnimating = true;
    engine::TweenColor(scene().System<engine::Tweens>(), *text, Constants::GreenOpaque, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(*this, &CurrencyCounter::CurrencyTextFinishedAnimating);
}

void CurrencyCounter::CurrencyTextFinishedAnimating() {
    _currencyTextAnimating = false;
}

}  // namespace game
