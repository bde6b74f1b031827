#include "game/ui/CurrencyCounter.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/session/GameController.h"
#include "game/ui/ShortScaleString.h"

namespace game {

void CurrencyCounter::Show(double amount) {
    if (engine::Text* text = _controller->currencyText.Get())
        text->text = ShortScaleString::ParseDouble(amount, 1, 1000, true);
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
