#pragma once

#include "engine/core/Component.h"

namespace game {

class ButtonFeedback;
class GameController;
class Progress;
struct SettingsRow;

// The settings panel: opened from the settings button, it switches the player's three
// settings (vibration, sound, music), each a row drawn as a toggle (background, sliding knob,
// "ON" or "OFF"). The settings themselves live in the progress, which saves them. It sits on
// the game controller's object, which creates it; its widgets are the controller's fields.
class SettingsPanel : public engine::Component {
    COMPONENT_TYPE(SettingsPanel)
public:
    void Bind(GameController& controller, Progress& progress, ButtonFeedback& feedback);

    // Button handlers.
    void SettingsButtonTapped();
    void CloseSettingsPanelTapped();
    void VibrationButtonTapped();
    void SoundButtonTapped();
    void MusicButtonTapped();

    // The closing animation; the panel switches off at its end.
    void CloseSettingsPanel();
    // The panel covers the game from its opening to the end of its closing.
    bool IsOpen() const;
    // Draws every row for the current settings at once.
    void SetSettingsDisplay(bool init);

private:
    void OpenSettingsPanel();
    void DisableSettingsPanel();
    void SetSettingsDisplayTweenEnd();
    // Switches one setting with its press feedback and the row's slide; false when the press
    // is refused (another is being animated, or the row is missing).
    bool SwitchSetting(const SettingsRow& row, bool& setting);

    GameController* _controller = nullptr;  // on the same object
    Progress* _progress = nullptr;          // the controller's
    ButtonFeedback* _feedback = nullptr;    // on the same object
};

}  // namespace game
