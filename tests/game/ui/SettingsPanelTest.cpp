/*
 * Checks the settings panel: its three toggle rows, the button press animation with its lock, and
 * the opening and closing of the panel. A table of member pointers lets the same checks run on the
 * vibration, sound and music rows. A press plays its feedback first and acts after 0.15 s, and
 * while its lock is on further presses are dropped. Most tests therefore tap, step past one of
 * these times and then look at the scene and at CanInteract.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"

namespace ui_test {
namespace {

// One row of the settings panel as the controller links it.
struct RowCase {
    const char* name;
    // Pointers to members name the method or field without an object; the fixture applies them to
    // its current controller, so the table stays valid after the game is started again.
    void (GameController::*tap)();
    engine::Ref<engine::Button> GameController::*button;
    engine::Ref<engine::Image> GameController::*knob;
    engine::Ref<engine::Text> GameController::*text;
    // An ordinary function pointer, because the test access functions are static and take the
    // controller as an argument.
    bool (*setting)(const GameController&);
};
// The order matters: tests that need a single row take sound as index 1 and music as index 2.
const RowCase kRows[] = {
    {"vibration", &GameController::VibrationButtonTapped, &GameController::vibrationButton,
     &GameController::vibrationButtonToggle, &GameController::vibrationToggleText,
     &GameTestAccess::VibrationOn},
    {"sound", &GameController::SoundButtonTapped, &GameController::soundButton,
     &GameController::soundButtonToggle, &GameController::soundToggleText,
     &GameTestAccess::SoundOn},
    {"music", &GameController::MusicButtonTapped, &GameController::musicButton,
     &GameController::musicButtonToggle, &GameController::musicToggleText,
     &GameTestAccess::MusicOn},
};

// A press, the toggle animation and the lock are all over by then.
constexpr float kToggleSettles = 0.3f;

class SettingsPanelTest : public UiTest {
protected:
    void SetUp() override { controller = &Start(); }

    // The inner parentheses are needed, since -> binds tighter than ->* and would otherwise be
    // applied to row.button.
    engine::Image& Background(const RowCase& row) const {
        return *(controller->*row.button)->GetComponent<engine::Image>();
    }
    engine::Image& Knob(const RowCase& row) const { return *(controller->*row.knob).Get(); }
    engine::RectTransform& KnobRect(const RowCase& row) const {
        return *Knob(row).GetComponent<engine::RectTransform>();
    }
    engine::Text& State(const RowCase& row) const { return *(controller->*row.text).Get(); }
    engine::RectTransform& StateRect(const RowCase& row) const {
        return *State(row).GetComponent<engine::RectTransform>();
    }

    // Checks all that a state decides about a row. The knob and the word sit on opposite sides: on
    // means the knob at 80 and the word at -45, off mirrors both. The trace names the row and
    // state, as the failing line alone would not.
    void ExpectDrawn(const RowCase& row, bool on) const {
        SCOPED_TRACE(::testing::Message() << row.name << (on ? " on" : " off"));
        EXPECT_TRUE(Near(Background(row).color,
                         on ? Constants::LightGreenOpaque : Constants::LightRedOpaque));
        EXPECT_TRUE(Near(Knob(row).color, on ? Constants::GreenOpaque : Constants::RedOpaque));
        EXPECT_TRUE(Near(KnobRect(row).anchoredPosition, glm::vec2(on ? 80.0f : -80.0f, 0.0f)));
        EXPECT_EQ(State(row).text, on ? "ON" : "OFF");
        EXPECT_TRUE(Near(State(row).color, on ? Constants::GreenOpaque : Constants::RedOpaque));
        EXPECT_TRUE(Near(StateRect(row).anchoredPosition, glm::vec2(on ? -45.0f : 45.0f, -10.5f)));
    }

    engine::GameObject& Panel() const { return controller->settingPanel->gameObject(); }
    engine::Transform& ContentBox() const { return *Panel().transform().GetChild(0); }
    // Read from the audio source itself, so it shows what is played and not just the stored
    // setting.
    float MusicVolume() const { return game::AudioController::Instance->musicSource->volume; }

    // Steps in 5 ms frames, calling `each` after every frame, to catch a tween's peak.
    template <class F>
    void StepFinely(float seconds, F&& each) {
        constexpr float kFine = 0.005f;
        // Adding 0.5 before the cast rounds to the nearest frame count. Without it, 0.1 / 0.005
        // could come out just below 20 and lose a frame.
        for (int frame = 0; frame < static_cast<int>(seconds / kFine + 0.5f); ++frame) {
            game.StepFrames(1, kFine);
            each();
        }
    }

    // Has to be assigned again after StartAgain, which returns the controller of the new start.
    GameController* controller = nullptr;
};

TEST_F(SettingsPanelTest, EachRowTogglesItsSettingAndRedrawsInTheNewState) {
    for (const RowCase& row : kRows)
        ExpectDrawn(row, true);  // every setting starts on, drawn at creation

    for (const RowCase& row : kRows) {
        // Off first, because every setting starts on; the second tap puts the row back before the
        // next one is tried.
        for (bool expected : {false, true}) {
            // std::invoke: GCC 12 UBSan misreports (p->*f)() on a fixture member.
            std::invoke(row.tap, *controller);
            // The setting flips within the tap itself, so it is read before any step; only the
            // drawing needs the time that follows.
            EXPECT_EQ(row.setting(*controller), expected) << row.name;
            game.StepSeconds(kToggleSettles);
            ExpectDrawn(row, expected);
        }
    }
}

// The knob travels from 80 to -80 in just over 0.1 s. At 0.1 s, three frames in, it is past the
// middle but not there, and the word must still be the old one. One frame later the word changes
// while its alpha is low, so the swap is hardly seen.
TEST_F(SettingsPanelTest, TheStateWordChangesWhenTheKnobArrivesWhileTheTextIsFaint) {
    const RowCase& sound = kRows[1];
    controller->SoundButtonTapped();
    game.StepSeconds(0.1f);
    EXPECT_EQ(State(sound).text, "ON") << "the knob is still on its way";
    EXPECT_LT(KnobRect(sound).anchoredPosition.x, 0.0f);
    EXPECT_GT(KnobRect(sound).anchoredPosition.x, -80.0f);
    EXPECT_LT(State(sound).color.w, 0.3f);

    game.StepFrames(1);  // 0.133 s: the knob has arrived
    EXPECT_EQ(State(sound).text, "OFF");
    EXPECT_LT(State(sound).color.w, 0.3f) << "redrawn at its faintest, not flashed in";

    game.StepSeconds(0.15f);
    EXPECT_TRUE(Near(State(sound).color, Constants::RedOpaque)) << "faded back in";
}

TEST_F(SettingsPanelTest, MissingHapticsOrMusicShowTheirStandInTexts) {
    const auto rowShown = [this](const engine::Ref<engine::Button>& b) {
        return b->gameObject().ActiveSelf();
    };
    EXPECT_TRUE(rowShown(controller->vibrationButton));
    EXPECT_FALSE(controller->vibrationNotSupportedText->ActiveSelf());
    EXPECT_TRUE(rowShown(controller->musicButton));
    EXPECT_FALSE(controller->musicComingSoonText->ActiveSelf());

    // With 1 stored under this key, the next start hides the vibration button and shows the
    // not-supported text. It is written before StartAgain because the choice between button and
    // text is made at the start.
    Store().SetInt("DEVICESUPPORTSHAPTIC", 1);
    Store().Save();
    session_test::SceneOptions noMusic;
    noMusic.gameHasMusic = false;
    controller = &StartAgain(noMusic);
    EXPECT_FALSE(rowShown(controller->vibrationButton));
    EXPECT_TRUE(controller->vibrationNotSupportedText->ActiveSelf());
    EXPECT_FALSE(rowShown(controller->musicButton));
    EXPECT_TRUE(controller->musicComingSoonText->ActiveSelf());
    EXPECT_TRUE(rowShown(controller->soundButton)) << "sound is always offered";
}

TEST_F(SettingsPanelTest, ADoubleTapOnTheSettingsButtonOpensThePanelOnceWithOneClick) {
    // Without this wait the entry animation would still be moving the button during the checks.
    game.StepSeconds(1.6f);  // the level bar and the settings button are in
    engine::Transform& button = controller->settingsButton->transform();
    engine::Image& fade = *controller->fadeImage.Get();

    controller->SettingsButtonTapped();
    EXPECT_EQ(SoundsPlaying(), 1);
    EXPECT_FALSE(controller->CanInteract());
    EXPECT_TRUE(fade.gameObject().ActiveSelf());
    // The image is switched on by the tap itself but starts fully transparent, so nothing is
    // visible in the first moment.
    EXPECT_TRUE(Near(fade.color, Constants::BlackTransparent));

    float maxScale = 0.0f;
    // Keeps the highest scale seen over both stretches of stepping, before and after the second
    // tap, so a second bounce would show up in it.
    const auto trackBounce = [&] { maxScale = std::max(maxScale, button.LocalScale().x); };
    StepFinely(0.1f, trackBounce);
    controller->SettingsButtonTapped();  // 0.1 s after the first
    EXPECT_EQ(SoundsPlaying(), 1) << "the second tap is dropped without a click";
    StepFinely(0.1f, trackBounce);
    EXPECT_NEAR(maxScale, 4.0f / 3.0f, 0.02f) << "a third bigger";
    // The tight upper limit is the real test for the dropped tap: a bounce started on an already
    // enlarged button would go beyond 4/3.
    EXPECT_LE(maxScale, 4.0f / 3.0f + 1e-3f) << "and only once";
    EXPECT_TRUE(Near(button.LocalScale(), glm::vec3(1.0f)));
    EXPECT_FALSE(fade.gameObject().ActiveSelf()) << "off when the press ends";
    ASSERT_TRUE(Panel().ActiveSelf()) << "opened 0.15 s after the first tap";
    EXPECT_FALSE(controller->CanInteract()) << "the panel covers the game";

    // The opening: backdrop to 0.45, then the box scales in and pops once.
    float maxBox = 0.0f;
    // The pop to 1.1 lasts only briefly, so it is caught by fine steps; the box is back at 1 by
    // the end.
    StepFinely(0.4f, [&] { maxBox = std::max(maxBox, ContentBox().LocalScale().x); });
    EXPECT_NEAR(maxBox, 1.1f, 0.01f);
    EXPECT_TRUE(Near(ContentBox().LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(controller->settingPanel->color.w, 0.45f));
}

TEST_F(SettingsPanelTest, TheCloseButtonClosesThePanelAfterItsPress) {
    controller->SettingsButtonTapped();
    // Long enough for the 0.15 s press, the opening and the end of the click, so the sound counted
    // after the next tap belongs to the close button alone.
    game.StepSeconds(0.6f);
    ASSERT_TRUE(Panel().ActiveSelf());

    controller->CloseSettingsPanelTapped();
    EXPECT_EQ(SoundsPlaying(), 1) << "the click of the close button";
    // The press takes 0.15 s, and 0.2 s later the box has shrunk to nothing while the backdrop has
    // not finished. The panel object stays active until that fade ends, and input stays locked
    // with it.
    game.StepSeconds(0.15f + 0.2f);
    EXPECT_TRUE(Near(ContentBox().LocalScale(), glm::vec3(0.0f)));
    EXPECT_TRUE(Panel().ActiveSelf()) << "the backdrop still fades";
    EXPECT_FALSE(controller->CanInteract());
    game.StepSeconds(0.12f);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(Near(controller->settingPanel->color.w, 0.0f));
    EXPECT_TRUE(controller->CanInteract());
}

// The level flow closes the panel whenever a run ends, so a close can cut an opening short
// and a new opening can start while the panel still fades out.
TEST_F(SettingsPanelTest, OpeningAndClosingCutEachOtherShortCleanly) {
    controller->SettingsButtonTapped();
    game.StepSeconds(0.2f);  // opened 0.05 s ago
    // Called directly and not through the close button, so the closing begins at once, without the
    // press and its 0.15 s.
    controller->CloseSettingsPanel();
    game.StepSeconds(0.5f);
    EXPECT_FALSE(Panel().ActiveSelf());
    // The opening scales the box up from zero, so an interrupted one must not leave it half grown.
    EXPECT_TRUE(Near(ContentBox().LocalScale(), glm::vec3(0.0f))) << "ready to open again";

    controller->SettingsButtonTapped();
    game.StepSeconds(0.6f);
    controller->CloseSettingsPanel();
    game.StepSeconds(0.1f);
    controller->SettingsButtonTapped();  // opens 0.25 s into the closing
    // Long enough for the new opening to finish and for a hide left over from the closing to
    // strike, if it had not been cancelled.
    game.StepSeconds(0.6f);
    EXPECT_TRUE(Panel().ActiveSelf()) << "the closing does not hide the new opening";
    EXPECT_FALSE(controller->CanInteract());
    EXPECT_TRUE(Near(controller->settingPanel->color.w, 0.45f));
    EXPECT_TRUE(Near(ContentBox().LocalScale(), glm::vec3(1.0f)));
}

// The press plays its click after the setting has changed. Switching off is therefore silent and
// switching on is heard, which gives 0 and 1.
TEST_F(SettingsPanelTest, TheSoundRowClicksOnlyWhenItSwitchesSoundOn) {
    controller->SoundButtonTapped();  // on -> off: already silent when the press plays
    EXPECT_EQ(SoundsPlaying(), 0);
    game.StepSeconds(kToggleSettles);
    controller->SoundButtonTapped();  // off -> on: heard
    EXPECT_EQ(SoundsPlaying(), 1);
}

// The volume is set within the tap, before any step, while the knob is still at its old place of
// 80. Switching back on restores 0.85 and not full volume.
TEST_F(SettingsPanelTest, TheMusicRowChangesTheVolumeBeforeItsAnimation) {
    const RowCase& music = kRows[2];
    EXPECT_FLOAT_EQ(MusicVolume(), 0.85f) << "switched on at creation";
    controller->MusicButtonTapped();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(Near(KnobRect(music).anchoredPosition.x, 80.0f)) << "not started yet";
    game.StepSeconds(kToggleSettles);
    controller->MusicButtonTapped();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.85f);
}

TEST_F(SettingsPanelTest, AnimateButtonRefusesWhileLockedAndOnlyTheFadeTimerUnlocks) {
    engine::Transform& button = controller->settingsButton->transform();
    engine::GameObject& fade = controller->fadeImage->gameObject();

    GameTestAccess::SetButtonAnimating(*controller, true);
    // The value -1 means the press was refused; an accepted press returns the delay after which
    // the caller should act. Callers must check it before scheduling anything.
    EXPECT_EQ(GameTestAccess::AnimateButton(*controller, button, true, true, false), -1.0f);
    game.StepFrames(2);
    EXPECT_EQ(SoundsPlaying(), 0);
    EXPECT_FALSE(fade.ActiveSelf());
    EXPECT_TRUE(Near(button.LocalScale(), glm::vec3(1.0f))) << "no bounce";
    // Goes through a real caller to show that it respects the refusal: 0.3 s is twice the normal
    // delay, and the panel is still closed.
    controller->SettingsButtonTapped();
    game.StepSeconds(0.3f);
    EXPECT_FALSE(Panel().ActiveSelf()) << "the callers schedule nothing";

    // A settings row animates its knob instead of bouncing; without the fade image nothing
    // ends the lock (the end-screen button waits for the next spawn).
    GameTestAccess::SetButtonAnimating(*controller, false);
    // Accepted, with 0.15 s as the caller's delay. The lock outlives that delay because it is
    // released by the fade, which this call does not start.
    EXPECT_FLOAT_EQ(GameTestAccess::AnimateButton(*controller, button, false, true, true), 0.15f);
    EXPECT_EQ(SoundsPlaying(), 1);
    game.StepSeconds(1.0f);
    EXPECT_TRUE(Near(button.LocalScale(), glm::vec3(1.0f)));
    EXPECT_FALSE(fade.ActiveSelf());
    // A full second later the lock still holds and keeps input off, so whoever presses without the
    // fade has to see that the lock is released elsewhere.
    EXPECT_TRUE(GameTestAccess::ButtonAnimating(*controller));
    EXPECT_FALSE(controller->CanInteract());
}

}  // namespace
}  // namespace ui_test
