#include "game/ui/EndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/player/ETFXRotation.h"
#include "game/session/GameController.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/ShortScaleString.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// The level bar leaves the screen with the end screen, to where it waits for the next level.
constexpr float kLevelsBarHiddenY = 480.0f;
constexpr float kButtonRestScale = 0.9f;

}  // namespace

void EndScreen::Bind(GameController& controller, ButtonFeedback& feedback) {
    _controller = &controller;
    _feedback = &feedback;
}

void EndScreen::Show(bool victory, double reward) {
    _up = true;
    if (engine::Text* text = _controller->rewardText.Get()) {
        const bool paid = victory && reward > 0.0;
        if (paid)
            text->text = "+" + ShortScaleString::ParseDouble(reward, 1, 1000, true);
        text->color.w = 1.0f;
        text->gameObject().SetActive(paid);
    }
    engine::RectTransform* button = _controller->overButton.Get();
    if (!button)
        return;
    // The button is still hidden here, so its caption is looked up among inactive objects.
    if (auto* caption = button->GetComponentInChildren<engine::Text>(true))
        caption->text = victory ? "CLAIM" : "RETRY";
    button->transform().SetLocalScale(glm::vec3(kButtonRestScale));
    button->gameObject().SetActive(true);
    // The pop grows to 1 and back to the rest scale; taps count only once it has finished.
    scene()
        .System<engine::Tweens>()
        .Scale(button->transform(), 1.0f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(*this, &EndScreen::EnableOverButton);
}

void EndScreen::EnableOverButton() {
    SetInteractable(_controller->overButton.Get(), true);
}

void EndScreen::DisableOverButton() {
    SetInteractable(_controller->overButton.Get(), false);
}

bool EndScreen::Leave() {
    const GameController& c = *_controller;
    engine::RectTransform* button = c.overButton.Get();
    if (!button)
        return false;
    // A handler called while the button takes no taps (its pop, or a tap already taken) would
    // clean up and spawn twice.
    if (auto* tappable = button->GetComponent<engine::Button>();
        tappable && !tappable->interactable)
        return false;

    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::Image* face = c.emoji.Get())
        tweens.Scale(face->transform(), 0.0f, 0.2f);
    if (engine::Image* rays = c.winRays.Get())
        engine::TweenAlpha(tweens, *rays, 0.0f, 0.2f);
    // The reward fades as it is counted into the head-up counter.
    if (engine::Text* text = c.rewardText.Get())
        engine::TweenAlpha(tweens, *text, 0.0f, 0.2f);
    DisableOverButton();
    // No fade image: nothing clears the press lock until the next spawn does.
    _feedback->AnimateButton(button->transform(), false, true, false);
    if (engine::RectTransform* bar = c.levelsBarRoot.Get())
        engine::TweenAnchoredY(tweens, *bar, kLevelsBarHiddenY, 0.5f);
    tweens.Scale(button->transform(), 1.0f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(*this, &EndScreen::CleanUp);
    return true;
}

void EndScreen::CleanUp() {
    _controller->CleanUp();
}

void EndScreen::Hide() {
    const GameController& c = *_controller;
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::RectTransform* button = c.overButton.Get())
        button->gameObject().SetActive(false);
    if (engine::Text* text = c.rewardText.Get()) {
        tweens.Kill(*text);
        text->gameObject().SetActive(false);
    }
    if (engine::Image* rays = c.winRays.Get()) {
        tweens.Kill(*rays);
        rays->color = Constants::WhiteTransparent;
        if (auto* rotation = rays->GetComponent<ETFXRotation>())
            rotation->SetEnabled(false);
    }
    if (engine::Image* face = c.emoji.Get()) {
        tweens.Kill(face->transform());
        face->transform().SetLocalScale(glm::vec3(0.0f));
    }
}

}  // namespace game
