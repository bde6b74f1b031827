/*
 * Drives the game controller through whole runs: waiting for input, playing, winning or losing,
 * the end screen, and then a retry or the next level. The tests call the controller's own entry
 * points (CanStartLevel, FirstTapHappened, SplineFinished, OverAnim, BringEndUi) in place of the
 * vehicle and the animations, then step time and look at widgets, level objects, progression
 * events and saves. SplineFinished comes before BringEndUi because it decides whether the end
 * screen offers CLAIM or RETRY. Many checks sit just before and just after a tween or delay ends,
 * so changing a duration in the controller can break them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SessionTest.h"
#include "engine/save/SaveStore.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/session/Level.h"

namespace session_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Animated values end on rounded floats, so they are compared within 0.001 and not exactly.
bool Near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}
// Measures the distance over all four channels together, alpha included.
bool Near(glm::vec4 a, glm::vec4 b) {
    return glm::length(a - b) < 1e-3f;
}

// Starts a game for each test and wraps the widgets that the tests look at. The helpers read
// through the controller on every call, so they follow it to a newly spawned level.
class FlowTest : public SessionTest {
protected:
    void SetUp() override {
        controller = &Start();
        // As the scene's button binds it.
        OverButton().GetComponent<engine::Button>()->AddMethodHandler(*controller,
                                                                      "OverButtonTapped");
    }

    // The vehicle stopped at the start and the first drag came.
    void StartRun() {
        // The order matters: CanStartLevel puts the state to WaitingForInput, and FirstTapHappened
        // then takes it to Playing. Reversed, the run would end up waiting again.
        controller->CanStartLevel();
        controller->FirstTapHappened();
        game.StepFrames(1);
    }

    engine::RectTransform& OverButton() const { return *controller->overButton.Get(); }
    bool OverButtonShown() const { return OverButton().gameObject().ActiveSelf(); }
    bool OverButtonTappable() const {
        return OverButton().GetComponent<engine::Button>()->interactable;
    }
    std::string OverCaption() const {
        return OverButton().GetComponentInChildren<engine::Text>(true)->text;
    }
    void TapOverButton() { OverButton().GetComponent<engine::Button>()->Click(); }
    engine::Button& SettingsButton() const {
        return *controller->settingsButton->GetComponent<engine::Button>();
    }
    // Null while no level is current, so tests assert on it before reading the name.
    engine::GameObject* LevelObject() const {
        return controller->CurrentLevel() ? &controller->CurrentLevel()->gameObject() : nullptr;
    }

    // Set in SetUp and belonging to the first start; a test that calls StartAgain goes on with the
    // controller returned there.
    GameController* controller = nullptr;
};

TEST_F(FlowTest, StateMachine) {
    enum class Event { CanStartLevel, FirstTapHappened, SplineFinished };
    struct Row {
        GameState from;
        Event event;
        bool tutorialBefore;
        GameState to;
        bool tutorialAfter;
    };
    // Each row gives the state and the hint's visibility before an event and after it. Rows that
    // expect no change start the hint in the state that the event would otherwise flip, so a
    // repeated event shows up even though the game state stays the same.
    const Row rows[] = {
        {GameState::LevelInit, Event::CanStartLevel, false, GameState::WaitingForInput, true},
        {GameState::Playing, Event::CanStartLevel, false, GameState::WaitingForInput, true},
        // Already waiting: nothing, so a hint hidden meanwhile is not shown a second time.
        {GameState::WaitingForInput, Event::CanStartLevel, false, GameState::WaitingForInput,
         false},
        {GameState::WaitingForInput, Event::FirstTapHappened, true, GameState::Playing, false},
        {GameState::LevelInit, Event::FirstTapHappened, true, GameState::Playing, false},
        // Already playing: a second drag does not start the run again.
        {GameState::Playing, Event::FirstTapHappened, true, GameState::Playing, true},
        {GameState::Playing, Event::SplineFinished, false, GameState::Playing, false},
    };
    engine::GameObject& tutorial = *controller->tutorial.Get();
    for (const Row& row : rows) {
        // State and hint are written directly, so a row does not depend on the outcome of the one
        // before it.
        controller->gameState = row.from;
        tutorial.SetActive(row.tutorialBefore);
        switch (row.event) {
            case Event::CanStartLevel:
                controller->CanStartLevel();
                break;
            case Event::FirstTapHappened:
                controller->FirstTapHappened();
                break;
            case Event::SplineFinished:
                controller->SplineFinished(true);
                break;
        }
        const auto label = ::testing::Message() << "from " << static_cast<int>(row.from)
                                                << ", event " << static_cast<int>(row.event);
        EXPECT_EQ(controller->gameState, row.to) << label;
        EXPECT_EQ(tutorial.ActiveSelf(), row.tutorialAfter) << label;
    }

    controller->CleanUp();
    EXPECT_EQ(controller->gameState, GameState::LevelInit) << "every spawn starts over";
}

TEST_F(FlowTest, TheFirstDragStartsTheRunAndClearsTheStartWidgets) {
    game.StepSeconds(1.5f);  // the level bar has slid in
    controller->CanStartLevel();
    controller->FirstTapHappened();
    EXPECT_FALSE(SettingsButton().interactable);
    EXPECT_TRUE(controller->camController->Follower()->follow);

    // At 0.25 s the settings button is already out at x = -150, while the race bar has not
    // arrived. The level bar is out by 0.35 s and the race bar is in by 0.6 s.
    game.StepSeconds(0.25f);
    EXPECT_TRUE(Near(controller->settingsButton->anchoredPosition.x, -150.0f));
    EXPECT_FALSE(Near(controller->raceBar->anchoredPosition.y, -93.0f)) << "waits 0.3 s";
    game.StepSeconds(0.1f);
    EXPECT_TRUE(Near(controller->levelsBarRoot->anchoredPosition.y, 480.0f));
    game.StepSeconds(0.25f);
    EXPECT_TRUE(Near(controller->raceBar->anchoredPosition.y, -93.0f));
    EXPECT_GT(controller->Player()->Follower()->followSpeed, 0.0f) << "the vehicle runs";
}

TEST_F(FlowTest, TheProgressFillFollowsTheVehicleWhilePlaying) {
    engine::Image& fill = *controller->levelFill.Get();
    engine::SplineFollower& vehicle = *controller->Player()->Follower();
    // A value other than 0, so that a fill already following the vehicle would be noticed.
    vehicle.SetPercent(0.4);
    game.StepFrames(1);
    EXPECT_EQ(fill.fillAmount, 0.0f) << "not before the run";

    StartRun();
    vehicle.SetPercent(0.25);
    // Stops the vehicle, or the next frame would carry it past 0.25 before the fill is compared.
    vehicle.followSpeed = 0.0f;
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);

    controller->SplineFinished(true);
    vehicle.SetPercent(1.0);
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1.0f) << "the state stays Playing after the run";
}

TEST_F(FlowTest, EveryFrameTurnsVerticalSyncOff) {
    // A non-zero value set from outside has to be overwritten by the next frame, not just once at
    // start-up.
    game.Platform().Application().vSyncCount = 2;
    game.StepFrames(1);
    EXPECT_EQ(game.Platform().Application().vSyncCount, 0);
}

TEST_F(FlowTest, TheEndOfARunBringsBackTheSettingsButtonAndPutsAwayTheRaceBar) {
    StartRun();
    // Lets the start animations finish, so they do not overlap with those of the end.
    game.StepSeconds(1.0f);
    controller->SplineFinished(true);
    EXPECT_TRUE(SettingsButton().interactable);

    // Counted from SplineFinished: the bump is above 1.2 at 0.15 s, the level bar has its finish
    // colour at 0.25 s, the scale is back to 1 at 0.35 s, and both the race bar and the settings
    // button are in place by 0.85 s.
    game.StepSeconds(0.15f);
    EXPECT_GT(controller->raceBar->transform().LocalScale().x, 1.2f) << "the bump";
    game.StepSeconds(0.1f);
    auto* barImage = controller->levelsBarRoot->GetComponent<engine::Image>();
    EXPECT_TRUE(Near(barImage->color, game::Constants::BarFinishOpaque));
    game.StepSeconds(0.1f);
    EXPECT_TRUE(Near(controller->raceBar->transform().LocalScale().x, 1.0f));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Near(controller->raceBar->anchoredPosition.y, 330.0f));
    EXPECT_TRUE(Near(controller->settingsButton->anchoredPosition.x, 70.0f));
}

TEST_F(FlowTest, ALossStartsTheEndAnimationAfterTheCrashHasPlayedOut) {
    StartRun();
    controller->SplineFinished(false);
    EXPECT_TRUE(controller->IsInvoking("OverAnim"));
    // Brackets the delay: OverAnim is still pending at 1.3 s and has run by 1.45 s. The fail event
    // is sent by OverAnim and not by SplineFinished, so it appears only then.
    game.StepSeconds(1.3f);
    EXPECT_TRUE(controller->IsInvoking("OverAnim"));
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Fail), IsEmpty());
    game.StepSeconds(0.15f);
    EXPECT_FALSE(controller->IsInvoking("OverAnim"));
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Fail), ElementsAre("Level 001"))
        << "the loss animation began";
    game.StepSeconds(1.1f);
    ASSERT_TRUE(OverButtonShown()) << "the loss animation ends on the end screen";
    EXPECT_EQ(OverCaption(), "RETRY");
}

TEST_F(FlowTest, AWinWaitsForTheFinishSequenceBeforeItsEndAnimation) {
    StartRun();
    controller->SplineFinished(true);
    EXPECT_FALSE(controller->IsInvoking("OverAnim"));
    // Well past the 1.45 s by which a loss would have begun its animation, so a win has no such
    // timer and waits for OverAnim to be called.
    game.StepSeconds(3.0f);
    EXPECT_FALSE(OverButtonShown());
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Complete), IsEmpty());

    controller->OverAnim();  // the finish sequence has settled
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Complete), ElementsAre("Level 001"));
    game.StepSeconds(0.7f);
    ASSERT_TRUE(OverButtonShown()) << "the win animation ends on the end screen";
    EXPECT_EQ(OverCaption(), "CLAIM");
}

TEST_F(FlowTest, TheEndScreenPopsInAndTakesTapsOnlyAfterThePop) {
    for (bool victory : {true, false}) {
        StartRun();
        controller->SplineFinished(victory);
        // Called directly to skip the end animation, which leaves the pop as the thing being
        // timed.
        controller->BringEndUi();
        EXPECT_TRUE(OverButtonShown());
        EXPECT_EQ(OverCaption(), victory ? "CLAIM" : "RETRY");
        // The button rests at 0.9, not 1, so the pop is measured from there: above 0.95 at 0.1 s
        // and back at 0.9 by 0.25 s, when taps are accepted.
        EXPECT_EQ(OverButton().transform().LocalScale(), glm::vec3(0.9f));
        EXPECT_FALSE(controller->CanInteract()) << "steering stops";
        EXPECT_FALSE(OverButtonTappable());

        game.StepSeconds(0.1f);
        EXPECT_GT(OverButton().transform().LocalScale().x, 0.95f) << "the pop";
        EXPECT_FALSE(OverButtonTappable());
        game.StepSeconds(0.15f);
        EXPECT_TRUE(OverButtonTappable());
        EXPECT_TRUE(Near(OverButton().transform().LocalScale().x, 0.9f)) << "and back";
        // Spawns afresh and clears the locks, so the second round, a loss, starts from the same
        // state as the first.
        controller->CleanUp();
        game.StepFrames(1);
    }
}

TEST_F(FlowTest, RetryReplaysTheSameLevel) {
    StartRun();
    // Kept to compare addresses; once the clean-up has run it may point at a destroyed object and
    // must not be dereferenced.
    engine::GameObject* lost = LevelObject();
    controller->SplineFinished(false);
    controller->BringEndUi();
    // Waits out the pop, since a tap before its end is ignored.
    game.StepSeconds(0.25f);

    TapOverButton();
    EXPECT_EQ(controller->Level(), 0);
    // The tap leaves the old level standing at 0.15 s; by 0.25 s it has been replaced.
    game.StepSeconds(0.15f);
    EXPECT_EQ(LevelObject(), lost) << "the clean-up waits for the button's bounce";
    game.StepSeconds(0.1f);
    ASSERT_NE(LevelObject(), nullptr);
    EXPECT_NE(LevelObject(), lost);
    EXPECT_EQ(LevelObject()->Name(), "Level0") << "the same level again";
    EXPECT_EQ(controller->gameState, GameState::LevelInit);
    EXPECT_TRUE(controller->CanInteract()) << "the spawn cleared the locks";
    EXPECT_FALSE(OverButtonShown());
}

TEST_F(FlowTest, ClaimMovesOnToTheNextLevelAndClearsTheEndScreen) {
    StartRun();
    controller->SplineFinished(true);
    controller->BringEndUi();
    TapOverButton();  // during the pop: nothing
    game.StepSeconds(0.3f);
    EXPECT_EQ(controller->Level(), 0);
    EXPECT_TRUE(OverButtonShown());

    TapOverButton();
    TapOverButton();  // a second tap of the same press does nothing more
    // The level number moves on with the tap itself, while the new level object appears only after
    // the button's bounce. A second tap that counted would give 2 here.
    EXPECT_EQ(controller->Level(), 1);
    game.StepSeconds(0.25f);
    ASSERT_NE(LevelObject(), nullptr);
    EXPECT_EQ(LevelObject()->Name(), "Level1");
    EXPECT_EQ(GameTestAccess::CurrentLevelIndex(*controller), 1);
    EXPECT_FALSE(OverButtonShown());
    // The win decorations have to be reset as well, or they would still be showing over the next
    // level.
    EXPECT_EQ(controller->emoji->transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(controller->winRays->color, game::Constants::WhiteTransparent);
    EXPECT_FALSE(controller->winRays->GetComponent<game::ETFXRotation>()->IsEnabled());
    EXPECT_EQ(game.Scene().Find("Level0"), nullptr);
}

TEST_F(FlowTest, AWonLevelIsOnDiskBeforeTheEndScreenAndStaysThroughQuit) {
    StartRun();
    controller->SplineFinished(true);
    // A kill here, with no pause or quit to save, must not cost the win.
    const std::string folder = std::filesystem::path(Store().FilePath()).parent_path().string();
    // A new SaveStore on the same folder reads what is on disk, so a value held only in the
    // running game's store would not pass.
    EXPECT_EQ(engine::SaveStore(folder).GetInt("LEVEL"), 1);
    EXPECT_EQ(controller->Level(), 0) << "play moves on only when the end screen is left";

    controller->BringEndUi();
    game.StepSeconds(0.3f);
    // The controller still plays level 0 at this point; saving on quit must not write that back
    // over the stored 1.
    game.Scene().NotifyApplicationQuit();
    EXPECT_EQ(engine::SaveStore(folder).GetInt("LEVEL"), 1);
    GameController& next = StartAgain();
    EXPECT_EQ(next.Level(), 1);
    EXPECT_EQ(next.CurrentLevel()->gameObject().Name(), "Level1");
}

TEST_F(FlowTest, AnOpenSettingsPanelClosesWhenTheRunEnds) {
    StartRun();
    game.StepSeconds(1.0f);
    // The button itself is not interactable during a run, so the handler is called directly to get
    // the panel open.
    controller->SettingsButtonTapped();
    game.StepSeconds(0.6f);
    engine::GameObject& panel = controller->settingPanel->gameObject();
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(controller->CanInteract());

    controller->SplineFinished(false);
    game.StepSeconds(0.4f);
    EXPECT_FALSE(panel.ActiveSelf());
    // The open panel had locked steering; closing it has to release that lock, even though the run
    // has ended.
    EXPECT_TRUE(controller->CanInteract());
}

TEST_F(FlowTest, RestartingShowsTheFadeAndSpawnsTheLevelAgain) {
    StartRun();
    engine::GameObject* before = LevelObject();
    controller->RestartLevel();
    EXPECT_TRUE(controller->fadeImage->gameObject().ActiveSelf());
    // One frame is enough here: unlike a retry from the end screen, a restart has no button bounce
    // to wait for.
    game.StepFrames(1);
    EXPECT_NE(LevelObject(), before);
    EXPECT_EQ(LevelObject()->Name(), "Level0");
    // The fade image does not hide itself within that frame; it stays until this call.
    controller->DisableFadeImage();
    EXPECT_FALSE(controller->fadeImage->gameObject().ActiveSelf());
}

TEST_F(FlowTest, FadeOutParksTheSettingsButtonAtOnce) {
    controller->FadeOut();
    EXPECT_FALSE(SettingsButton().interactable);
    // No time is stepped after FadeOut, so the button must be placed directly and not slid there
    // by a tween.
    EXPECT_EQ(controller->settingsButton->anchoredPosition, glm::vec2(-150.0f, -93.0f));
}

}  // namespace
}  // namespace session_test
