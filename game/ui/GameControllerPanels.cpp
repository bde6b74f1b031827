// The settings panel (vibration, sound, music), the one-time rate-us panel, and the press
// feedback every button of the game gives (click, bounce, a short input lock).

#include <string>

#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioController.h"
#include "game/session/GameController.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// Press feedback: the button grows by a third and comes back, and input stays locked, for
// kPressSeconds.
constexpr float kPressSeconds = 0.15f;
constexpr float kPressGrowth = 1.0f / 3.0f;

// Panels: the backdrop fades to kBackdropAlpha while the content box (the panel's first
// child) scales in with a small pop; closing reverses it.
constexpr float kBackdropAlpha = 0.45f;

// A rating of the fourth star (index 3) or a later one sends the player to the store page.
constexpr int kFirstGoodStar = 3;
constexpr float kStorePageDelay = 0.3f;

// How a settings row looks for its setting on or off.
struct ToggleLook {
    engine::Color background;
    engine::Color knob;
    glm::vec2 knobPosition;
    const char* text;
    engine::Color textColor;
    glm::vec2 textPosition;
};
constexpr ToggleLook kToggleOn{.background = Constants::LightGreenOpaque,
                               .knob = Constants::GreenOpaque,
                               .knobPosition = {-80.0f, 0.0f},
                               .text = "ON",
                               .textColor = Constants::GreenOpaque,
                               .textPosition = {45.0f, -10.5f}};
constexpr ToggleLook kToggleOff{.background = Constants::LightRedOpaque,
                                .knob = Constants::RedOpaque,
                                .knobPosition = {80.0f, 0.0f},
                                .text = "OFF",
                                .textColor = Constants::RedOpaque,
                                .textPosition = {-45.0f, -10.5f}};
constexpr float kToggleSeconds = 0.12f;

const ToggleLook& LookFor(bool on) {
    return on ? kToggleOn : kToggleOff;
}

// The widgets of one settings row, any of which may be missing from the scene.
struct SettingsRow {
    engine::Button* button;
    engine::Image* background;  // the image of the row's button
    engine::Image* knob;
    engine::RectTransform* knobRect;
    engine::Text* text;
    engine::RectTransform* textRect;
};

SettingsRow RowOf(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& knob,
                  const engine::Ref<engine::Text>& text) {
    engine::Button* b = button.Get();
    engine::Image* k = knob.Get();
    engine::Text* t = text.Get();
    return {.button = b,
            .background = SiblingOf<engine::Image>(b),
            .knob = k,
            .knobRect = SiblingOf<engine::RectTransform>(k),
            .text = t,
            .textRect = SiblingOf<engine::RectTransform>(t)};
}

// Draws the row at once.
void DrawRow(const SettingsRow& row, bool on) {
    const ToggleLook& look = LookFor(on);
    if (row.background)
        row.background->color = look.background;
    if (row.knob)
        row.knob->color = look.knob;
    if (row.knobRect)
        row.knobRect->anchoredPosition = look.knobPosition;
    if (row.text) {
        row.text->text = look.text;
        row.text->color = look.textColor;
    }
    if (row.textRect)
        row.textRect->anchoredPosition = look.textPosition;
}

// Shows one of a row and the text that stands in for it.
void ShowRowOrStandIn(engine::Button* button, engine::GameObject* standIn, bool showRow) {
    if (button)
        button->gameObject().SetActive(showRow);
    if (standIn)
        standIn->SetActive(!showRow);
}

// Slides a row's knob and state text to the new value. Returns the knob's slide (an empty
// handle when the row has no knob): the word itself changes when the slide completes, as the
// whole display is redrawn then.
engine::Tween AnimateRow(engine::Tweens& tweens, const SettingsRow& row, bool on) {
    const ToggleLook& look = LookFor(on);
    const engine::Ease ease = engine::Ease::Linear;
    if (row.knob)
        engine::TweenColor(tweens, *row.knob, look.knob, kToggleSeconds).SetEase(ease);
    if (row.background)
        engine::TweenColor(tweens, *row.background, look.background, kToggleSeconds).SetEase(ease);
    engine::Tween slide;
    if (row.knobRect) {
        slide = engine::TweenAnchoredX(tweens, *row.knobRect, look.knobPosition.x, kToggleSeconds);
        slide.SetEase(ease);
    }
    if (row.textRect) {
        engine::TweenAnchoredX(tweens, *row.textRect, look.textPosition.x, kToggleSeconds)
            .SetEase(ease);
    }
    if (row.text) {
        // The colour tween sets all four channels, so it is made before the fade: later tweens
        // win, and the fade out and back in stays visible over the colour change.
        engine::TweenColor(tweens, *row.text, look.textColor, kToggleSeconds).SetEase(ease);
        engine::TweenAlpha(tweens, *row.text, 0.0f, kToggleSeconds)
            .SetEase(ease)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    return slide;
}

engine::Transform* ContentBox(engine::Image& panel) {
    return panel.transform().GetChild(0);
}

// The closing animation shared by both panels; the returned tween (the backdrop's fade)
// completes when the panel is fully closed.
engine::Tween ClosePanelTweens(engine::Tweens& tweens, engine::Image& panel) {
    if (engine::Transform* box = ContentBox(panel)) {
        // An opening that is still under way must not pop the box back in.
        tweens.Kill(*box);
        tweens.Scale(*box, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    }
    return engine::TweenAlpha(tweens, panel, 0.0f, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.2f);
}

}  // namespace

// ---------------------------------------------------------------- button feedback

float GameController::AnimateButton(engine::Transform& buttonTransform, bool useFadeImage,
                                    bool playSound, bool settingButton) {
    if (_buttonAnimating)
        return -1.0f;
    if (playSound) {
        if (AudioController* audio = AudioController::Instance)
            audio->PlayButtonSound();
    }
    _buttonAnimating = true;

    // The rows of the settings panel animate their knob instead of bouncing.
    if (!settingButton) {
        const glm::vec3 scale = buttonTransform.LocalScale();
        scene()
            .System<engine::Tweens>()
            .Scale(buttonTransform, scale + scale * kPressGrowth, kPressSeconds / 2.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }

    // Only the fade image's timer ends the lock; without it the next level spawn does.
    if (useFadeImage) {
        if (engine::Image* fade = fadeImage.Get()) {
            fade->color = Constants::BlackTransparent;
            fade->gameObject().SetActive(true);
        }
        Invoke("ButtonFinishedAnimating", kPressSeconds, &GameController::ButtonFinishedAnimating);
    }
    return kPressSeconds;
}

void GameController::ButtonFinishedAnimating() {
    DisableFadeImage();
    _buttonAnimating = false;
}

// ---------------------------------------------------------------- settings panel

void GameController::SettingsButtonTapped() {
    if (_buttonAnimating)
        return;
    engine::RectTransform* button = settingsButton.Get();
    if (!button)
        return;
    const float wait = AnimateButton(button->transform(), true, true, false);
    if (wait > 0.0f)
        Invoke("OpenSettingsPanel", wait, &GameController::OpenSettingsPanel);
}

void GameController::OpenSettingsPanel() {
    _canvasOn = true;
    if (engine::Image* panel = settingPanel.Get())
        OpenPanel(*panel);
}

void GameController::OpenPanel(engine::Image& panel) {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    engine::Transform* box = ContentBox(panel);
    // A closing that is still under way would hide the panel again once it ends.
    tweens.Kill(panel);
    if (box)
        tweens.Kill(*box);

    panel.gameObject().SetActive(true);
    engine::TweenAlpha(tweens, panel, kBackdropAlpha, 0.1f).SetEase(engine::Ease::Linear);
    if (box) {
        tweens.Scale(*box, 1.0f, 0.2f).SetEase(engine::Ease::Linear).SetDelay(0.1f);
        // A small pop once fully open.
        tweens.Scale(*box, 1.1f, 0.05f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear)
            .SetDelay(0.3f);
    }
}

void GameController::CloseSettingsPanelTapped() {
    if (_buttonAnimating)
        return;
    engine::RectTransform* button = closeSettingsPanelButton.Get();
    if (!button)
        return;
    const float wait = AnimateButton(button->transform(), true, true, false);
    if (wait > 0.0f)
        Invoke("CloseSettingsPanel", wait, &GameController::CloseSettingsPanel);
}

void GameController::CloseSettingsPanel() {
    engine::Image* panel = settingPanel.Get();
    if (!panel)
        return;
    ClosePanelTweens(scene().System<engine::Tweens>(), *panel)
        .OnComplete(*this, &GameController::DisableSettingsPanel);
}

void GameController::DisableSettingsPanel() {
    _canvasOn = false;
    if (engine::Image* panel = settingPanel.Get())
        panel->gameObject().SetActive(false);
}

void GameController::SetSettingsDisplay(bool /*init*/) {
    const SettingsRow vibration =
        RowOf(vibrationButton, vibrationButtonToggle, vibrationToggleText);
    ShowRowOrStandIn(vibration.button, vibrationNotSupportedText.Get(), _vibrationSupported);
    if (_vibrationSupported)
        DrawRow(vibration, _vibrationOn);

    const SettingsRow sound = RowOf(soundButton, soundButtonToggle, soundToggleText);
    if (sound.button)
        sound.button->gameObject().SetActive(true);
    DrawRow(sound, _soundOn);

    const SettingsRow music = RowOf(musicButton, musicButtonToggle, musicToggleText);
    ShowRowOrStandIn(music.button, musicComingSoonText.Get(), gameHasMusic);
    if (gameHasMusic)
        DrawRow(music, _musicOn);
}

void GameController::SetSettingsDisplayTweenEnd() {
    SetSettingsDisplay(false);
}

void GameController::VibrationButtonTapped() {
    engine::Button* button = vibrationButton.Get();
    if (_buttonAnimating || !button)
        return;
    AnimateButton(button->transform(), true, true, true);
    _vibrationOn = !_vibrationOn;
    AnimateRow(scene().System<engine::Tweens>(),
               RowOf(vibrationButton, vibrationButtonToggle, vibrationToggleText), _vibrationOn)
        .OnComplete(*this, &GameController::SetSettingsDisplayTweenEnd);
}

void GameController::SoundButtonTapped() {
    engine::Button* button = soundButton.Get();
    if (_buttonAnimating || !button)
        return;
    // Switched before the feedback: the click is heard when sound comes on, not when it goes.
    _soundOn = !_soundOn;
    AnimateButton(button->transform(), true, true, true);
    AnimateRow(scene().System<engine::Tweens>(),
               RowOf(soundButton, soundButtonToggle, soundToggleText), _soundOn)
        .OnComplete(*this, &GameController::SetSettingsDisplayTweenEnd);
}

void GameController::MusicButtonTapped() {
    engine::Button* button = musicButton.Get();
    if (_buttonAnimating || !button)
        return;
    _musicOn = !_musicOn;
    if (AudioController* audio = AudioController::Instance)
        audio->SetMusic(_musicOn);
    AnimateButton(button->transform(), true, true, true);
    AnimateRow(scene().System<engine::Tweens>(),
               RowOf(musicButton, musicButtonToggle, musicToggleText), _musicOn)
        .OnComplete(*this, &GameController::SetSettingsDisplayTweenEnd);
}

// ---------------------------------------------------------------- rate-us panel

void GameController::CheckForRate() {
    if (Store().HasKey(Constants::RateUsAppeared))
        return;
    if (GetLevel() == rateLevel)
        OpenRateUsPanel();
}

void GameController::OpenRateUsPanel() {
    _canvasOn = true;
    if (engine::Image* panel = rateUsPanel.Get())
        OpenPanel(*panel);
}

void GameController::RateStarTapped(int starIndex) {
    _rateStarIndex = starIndex;
    SetInteractable(rateUsButton.Get(), true);
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    for (size_t i = 0; i < rateUsStars.size(); ++i) {
        engine::Image* star = rateUsStars[i].Get();
        if (!star)
            continue;
        const bool lit = static_cast<int64_t>(i) <= starIndex;
        engine::TweenAlpha(tweens, *star, lit ? 1.0f : 0.0f, 0.15f);
    }
}

void GameController::RateUsButtonTapped() {
    engine::RectTransform* button = rateUsButton.Get();
    if (!button)
        return;
    if (AnimateButton(button->transform(), true, true, false) <= 0.0f)
        return;
    const int rating = _rateStarIndex;
    CloseRateUsPanel();
    if (rating >= kFirstGoodStar)
        Invoke("OpenRateURL", kStorePageDelay, &GameController::OpenRateURL);
}

void GameController::CloseRateUsPanel() {
    engine::Image* panel = rateUsPanel.Get();
    if (!panel)
        return;
    ClosePanelTweens(scene().System<engine::Tweens>(), *panel)
        .OnComplete(*this, &GameController::DisableRateUsPanel);
}

void GameController::DisableRateUsPanel() {
    // Written at once, so the panel stays shown-once even if the app is killed before it
    // next saves.
    engine::SaveStore& store = Store();
    store.SetString(Constants::RateUsAppeared, "true");
    store.Save();
    // An open settings panel keeps gameplay input locked.
    engine::Image* settings = settingPanel.Get();
    _canvasOn = settings && settings->gameObject().ActiveSelf();
    if (engine::Image* panel = rateUsPanel.Get())
        panel->gameObject().SetActive(false);
}

void GameController::OpenRateURL() {
    CloseRateUsPanel();
    scene().System<engine::Platform>().Application().OpenURL(androidStoreUrl);
}

}  // namespace game
