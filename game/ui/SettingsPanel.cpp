#include "game/ui/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioController.h"
#include "game/session/GameController.h"
#include "game/session/Progress.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/PanelTweens.h"
#include "game/ui/Widgets.h"

namespace game {

// The widgets of one settings row, any of which may be missing from the scene.
struct SettingsRow {
    engine::Button* button;
    engine::Image* background;  // the image of the row's button
    engine::Image* knob;
    engine::RectTransform* knobRect;
    engine::Text* text;
    engine::RectTransform* textRect;
};

namespace {

// How a settings row looks for its setting on or off: like a switch, the knob stands on the
// right and green when on, on the left and red when off, the word on the other side.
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
                               .knobPosition = {80.0f, 0.0f},
                               .text = "ON",
                               .textColor = Constants::GreenOpaque,
                               .textPosition = {-45.0f, -10.5f}};
constexpr ToggleLook kToggleOff{.background = Constants::LightRedOpaque,
                                .knob = Constants::RedOpaque,
                                .knobPosition = {-80.0f, 0.0f},
                                .text = "OFF",
                                .textColor = Constants::RedOpaque,
                                .textPosition = {45.0f, -10.5f}};
constexpr float kToggleSeconds = 0.12f;

const ToggleLook& LookFor(bool on) {
    return on ? kToggleOn : kToggleOff;
}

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

}  // namespace

void SettingsPanel::Bind(GameController& controller, Progress& progress, ButtonFeedback& feedback) {
    _controller = &controller;
    _progress = &progress;
    _feedback = &feedback;
}

bool SettingsPanel::IsOpen() const {
    const engine::Image* panel = _controller->settingPanel.Get();
    return panel && panel->gameObject().ActiveSelf();
}

void SettingsPanel::SettingsButtonTapped() {
    if (_feedback->IsAnimating())
        return;
    engine::RectTransform* button = _controller->settingsButton.Get();
    if (!button)
        return;
    const float wait = _feedback->AnimateButton(button->transform(), true, true, false);
    if (wait > 0.0f)
        Invoke("OpenSettingsPanel", wait, &SettingsPanel::OpenSettingsPanel);
}

void SettingsPanel::OpenSettingsPanel() {
    if (engine::Image* panel = _controller->settingPanel.Get())
        PanelTweens::Open(scene().System<engine::Tweens>(), *panel);
}

void SettingsPanel::CloseSettingsPanelTapped() {
    if (_feedback->IsAnimating())
        return;
    engine::RectTransform* button = _controller->closeSettingsPanelButton.Get();
    if (!button)
        return;
    const float wait = _feedback->AnimateButton(button->transform(), true, true, false);
    if (wait > 0.0f)
        Invoke("CloseSettingsPanel", wait, &SettingsPanel::CloseSettingsPanel);
}

void SettingsPanel::CloseSettingsPanel() {
    engine::Image* panel = _controller->settingPanel.Get();
    if (!panel)
        return;
    PanelTweens::Close(scene().System<engine::Tweens>(), *panel)
        .OnComplete(*this, &SettingsPanel::DisableSettingsPanel);
}

void SettingsPanel::DisableSettingsPanel() {
    if (engine::Image* panel = _controller->settingPanel.Get())
        panel->gameObject().SetActive(false);
}

void SettingsPanel::SetSettingsDisplay(bool /*init*/) {
    const GameController& c = *_controller;
    const PlayerSettings& settings = _progress->Settings();
    const SettingsRow vibration =
        RowOf(c.vibrationButton, c.vibrationButtonToggle, c.vibrationToggleText);
    ShowRowOrStandIn(vibration.button, c.vibrationNotSupportedText.Get(),
                     settings.vibrationSupported);
    if (settings.vibrationSupported)
        DrawRow(vibration, settings.vibrationOn);

    const SettingsRow sound = RowOf(c.soundButton, c.soundButtonToggle, c.soundToggleText);
    if (sound.button)
        sound.button->gameObject().SetActive(true);
    DrawRow(sound, settings.soundOn);

    const SettingsRow music = RowOf(c.musicButton, c.musicButtonToggle, c.musicToggleText);
    ShowRowOrStandIn(music.button, c.musicComingSoonText.Get(), c.gameHasMusic);
    if (c.gameHasMusic)
        DrawRow(music, settings.musicOn);
}

void SettingsPanel::SetSettingsDisplayTweenEnd() {
    SetSettingsDisplay(false);
}

void SettingsPanel::VibrationButtonTapped() {
    const GameController& c = *_controller;
    SwitchSetting(RowOf(c.vibrationButton, c.vibrationButtonToggle, c.vibrationToggleText),
                  _progress->Settings().vibrationOn);
}

void SettingsPanel::SoundButtonTapped() {
    const GameController& c = *_controller;
    SwitchSetting(RowOf(c.soundButton, c.soundButtonToggle, c.soundToggleText),
                  _progress->Settings().soundOn);
}

void SettingsPanel::MusicButtonTapped() {
    const GameController& c = *_controller;
    if (SwitchSetting(RowOf(c.musicButton, c.musicButtonToggle, c.musicToggleText),
                      _progress->Settings().musicOn)) {
        // The volume follows at once, while the row is still sliding.
        if (AudioController* audio = AudioController::Instance)
            audio->SetMusic(_progress->Settings().musicOn);
    }
}

bool SettingsPanel::SwitchSetting(const SettingsRow& row, bool& setting) {
    if (_feedback->IsAnimating() || !row.button)
        return false;
    // Switched before the press feedback: the click is heard when sound comes on, not when it
    // goes off.
    setting = !setting;
    _feedback->AnimateButton(row.button->transform(), true, true, true);
    AnimateRow(scene().System<engine::Tweens>(), row, setting)
        .OnComplete(*this, &SettingsPanel::SetSettingsDisplayTweenEnd);
    return true;
}

}  // namespace game
