/*
 * Runs a rating prompt that is shown until a saved key marks it as done. CheckForRate opens the
 * panel at the configured level, a star tap stores the rating and enables the submit button, and
 * either button starts the closing animation. The end of that animation writes the key and hides
 * the panel. Bind has to come first, since the other methods reach the widgets through the
 * controller.
 */
#include "game/ui/RateUsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/session/GameController.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/PanelTweens.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// A rating of the fourth star (index 3) or a later one sends the player to the store page.
constexpr int kFirstGoodStar = 3;
// Equals the closing time in PanelTweens: a 0.2 s delay plus a 0.1 s backdrop fade.
constexpr float kStorePageDelay = 0.3f;
constexpr float kStarFadeSeconds = 0.15f;

}  // namespace

void RateUsPanel::Bind(GameController& controller, ButtonFeedback& feedback) {
    _controller = &controller;
    _feedback = &feedback;
}

bool RateUsPanel::IsOpen() const {
    const engine::Image* panel = _controller->rateUsPanel.Get();
    return panel && panel->gameObject().ActiveSelf();
}

// Only the key's presence counts, not its value. The level must match exactly, so passing the rate
// level without this call means no prompt.
void RateUsPanel::CheckForRate(int levelNumber) {
    if (scene().System<engine::Platform>().SaveStore().HasKey(Constants::RateUsAppeared))
        return;
    if (levelNumber == _controller->rateLevel)
        OpenRateUsPanel();
}

void RateUsPanel::OpenRateUsPanel() {
    if (engine::Image* panel = _controller->rateUsPanel.Get())
        PanelTweens::Open(scene().System<engine::Tweens>(), *panel);
}

void RateUsPanel::RateStarTapped(int starIndex) {
    _rateStarIndex = starIndex;
    SetInteractable(_controller->rateUsButton.Get(), true);
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    const auto& stars = _controller->rateUsStars;
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i].Get();
        if (!star)
            continue;
        // Index 2 lights stars 0 to 2 and fades out the rest. The signed comparison keeps a
        // negative index from lighting every star.
        const bool lit = static_cast<int64_t>(i) <= starIndex;
        engine::TweenAlpha(tweens, *star, lit ? 1.0f : 0.0f, kStarFadeSeconds);
    }
}

void RateUsPanel::RateUsButtonTapped() {
    engine::RectTransform* button = _controller->rateUsButton.Get();
    if (!button)
        return;
    // A result of zero or less drops the tap, so neither the closing nor the store page is
    // started.
    if (_feedback->AnimateButton(button->transform(), true, true, false) <= 0.0f)
        return;
    const int rating = _rateStarIndex;
    CloseRateUsPanel();
    if (rating >= kFirstGoodStar)
        Invoke("OpenRateURL", kStorePageDelay, &RateUsPanel::OpenRateURL);
}

void RateUsPanel::RateUsNotNowTapped() {
    engine::RectTransform* button = _controller->rateUsNotNowButton.Get();
    if (!button)
        return;
    if (_feedback->AnimateButton(button->transform(), true, true, false) > 0.0f)
        CloseRateUsPanel();
}

// The key is written only when the fade completes, so quitting before then lets the prompt appear
// again.
void RateUsPanel::CloseRateUsPanel() {
    engine::Image* panel = _controller->rateUsPanel.Get();
    if (!panel)
        return;
    PanelTweens::Close(scene().System<engine::Tweens>(), *panel)
        .OnComplete(*this, &RateUsPanel::DisableRateUsPanel);
}

void RateUsPanel::DisableRateUsPanel() {
    // Written at once, so the panel stays shown-once even if the app is killed before it
    // next saves.
    engine::SaveStore& store = scene().System<engine::Platform>().SaveStore();
    store.SetString(Constants::RateUsAppeared, "true");
    store.Save();
    if (engine::Image* panel = _controller->rateUsPanel.Get())
        panel->gameObject().SetActive(false);
}

void RateUsPanel::OpenRateURL() {
    CloseRateUsPanel();
    scene().System<engine::Platform>().Application().OpenURL(_controller->androidStoreUrl);
}

}  // namespace game
