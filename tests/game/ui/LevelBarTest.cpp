/*
 * Runs the game controller through level spawns and run ends on simulated time and checks the
 * level bar: its banner, its caption, the five completed marks and the marker of the current slot.
 * The fixture starts the game and lets the first entry finish, so a test begins with a bar at
 * rest. SpawnLevel then replays an entry, and EndRun starts an end animation at a known moment.
 * After either call the tests step the clock and read the scene through small accessors, so a
 * value read before the first step is the starting pose and later reads show the animation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/ETFXRotation.h"
#include "game/session/Level.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

// The entry animation's last step (the caption's bump) ends 1.55 s after the spawn.
constexpr float kEntrySeconds = 1.6f;

class LevelBarTest : public UiTest {
protected:
    void SetUp() override {
        // The helpers and accessors below go through this pointer, so it has to be set before
        // anything else happens.
        controller = &Start();
        game.StepSeconds(kEntrySeconds);  // the first level's entry is over
    }

    // Spawns the level of this 0-based index, as the end screen's clean-up does.
    void SpawnLevel(int level) {
        // The index goes in first because CleanUp spawns whichever level is current at that
        // moment. No time passes here, so the bar stays in its starting pose until the test steps
        // the clock.
        GameTestAccess::SetLevel(*controller, level);
        controller->CleanUp();
    }

    // The run of the current level has ended; the end animation starts now.
    void EndRun(bool victory) {
        // A run has to be started before it can end, so the calls follow the order of play: start,
        // first tap, some running time, then the finish with its result.
        controller->CanStartLevel();
        controller->FirstTapHappened();
        game.StepSeconds(0.5f);  // the banner has left for the run
        controller->SplineFinished(victory);
        // The cancel must follow SplineFinished, which schedules this call. Left pending, it would
        // start the end animation a second time. Started by hand, the animation has its time 0
        // exactly where EndRun returns.
        controller->CancelInvoke("OverAnim");  // started by hand, for exact timings
        controller->OverAnim();
    }

    engine::RectTransform& Banner() const { return *controller->levelsBarRoot.Get(); }
    engine::Text& Caption() const { return *controller->levelsBarLevelText.Get(); }
    engine::RectTransform& Marker() const {
        return *controller->levelsBarCurrentLevelIndicator.Get();
    }
    // The slot is not range-checked, so callers must stay within 0 to 4.
    engine::Transform& Mark(int slot) const {
        return controller->completedIndicators[slot]->transform();
    }
    // One axis is enough, since the marker's x and y scales are set to the same value.
    float MarkerScale() const { return Marker().transform().LocalScale().x; }
    std::string EmojiName() const {
        // A missing sprite gives an empty name, so a wrong emoji shows up as a failed comparison
        // and not as a null dereference.
        const engine::Sprite* sprite = controller->emoji->sprite;
        return sprite ? sprite->name : "";
    }
    // The end screen is up (BringEndUi has run).
    bool EndScreenUp() const { return controller->overButton->gameObject().ActiveSelf(); }

    GameController* controller = nullptr;
};

// The slot is the level index modulo 5: index 7 is level 8 in slot 2, with the marker at 0 and
// marks 0 and 1 shown. The rows share one game, so going from index 4 to 5 also proves that four
// shown marks are hidden again when a new group of five begins.
TEST_F(LevelBarTest, EntryShowsTheLevelNumberAndItsSlotAmongFive) {
    const struct {
        int level;  // 0-based
        const char* caption;
        float markerX;
        int marksShown;  // marks 0 .. marksShown-1 are shown
    } rows[] = {
        {0, "LEVEL 1", -218.0f, 0}, {1, "LEVEL 2", -108.0f, 1}, {2, "LEVEL 3", 0.0f, 2},
        {3, "LEVEL 4", 110.0f, 3},  {4, "LEVEL 5", 220.0f, 4},  {5, "LEVEL 6", -218.0f, 0},
        {7, "LEVEL 8", 0.0f, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        SpawnLevel(row.level);
        game.StepSeconds(kEntrySeconds);

        EXPECT_EQ(Caption().text, row.caption);
        EXPECT_TRUE(Near(Caption().color, glm::vec4(1.0f)));
        EXPECT_TRUE(Near(Marker().anchoredPosition, glm::vec2(row.markerX, 0.0f)));
        EXPECT_TRUE(Near(Marker().sizeDelta, glm::vec2(100.0f, 100.0f)));
        // Stops the test here on a missing sprite, because the next check reads the sprite's name.
        ASSERT_NE(controller->levelsBarCurrentLevelIndicator->GetComponent<engine::Image>()->sprite,
                  nullptr);
        EXPECT_EQ(Marker().GetComponent<engine::Image>()->sprite->name, "Normal");
        for (int slot = 0; slot < 5; ++slot) {
            // Shown marks have a z scale of 0 as well, so comparing with a uniform 0.22 would
            // fail.
            const glm::vec3 expected =
                slot < row.marksShown ? glm::vec3(0.22f, 0.22f, 0.0f) : glm::vec3(0.0f);
            EXPECT_TRUE(Near(Mark(slot).LocalScale(), expected)) << "mark " << slot;
        }
        EXPECT_TRUE(Near(Banner().anchoredPosition, glm::vec2(0.0f, -93.0f)));
        EXPECT_TRUE(Near(Banner().transform().LocalScale(), glm::vec3(1.0f)));
        EXPECT_TRUE(Near(Banner().GetComponent<engine::Image>()->color, Constants::BlueOpaque));
        EXPECT_EQ(GameTestAccess::CurrentLevelIndex(*controller), row.level % 5);
    }
}

// Reads the starting pose before any step, then samples between the animations. The banner is
// still parked at 0.5 s and in place at 0.9 s, while the settings button has not moved by then and
// arrives before 1.25 s.
TEST_F(LevelBarTest, EntrySlidesInAfterSixTenthsAndBringsTheSettingsButtonBack) {
    SpawnLevel(0);
    EXPECT_TRUE(Near(Banner().anchoredPosition, glm::vec2(0.0f, 480.0f))) << "parked above";
    EXPECT_TRUE(Near(controller->settingsButton->anchoredPosition, glm::vec2(-150.0f, -93.0f)))
        << "parked by FadeOut";
    EXPECT_TRUE(controller->settingsButton->GetComponent<engine::Button>()->interactable)
        << "yet tappable at once";
    const struct {
        float at;  // seconds after the spawn
        float bannerY;
        float captionAlpha;
        float settingsX;
    } checkpoints[] = {
        {0.5f, 480.0f, 0.0f, -150.0f},
        {0.9f, -93.0f, 1.0f, -150.0f},
        {1.25f, -93.0f, 1.0f, 70.0f},
    };
    float now = 0.0f;
    for (const auto& c : checkpoints) {
        // The times in the table count from the spawn, so only the difference is stepped: 0.5 s,
        // then 0.4 s, then 0.35 s.
        game.StepSeconds(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_TRUE(Near(Banner().anchoredPosition.y, c.bannerY));
        EXPECT_TRUE(Near(Caption().color.w, c.captionAlpha));
        EXPECT_TRUE(Near(controller->settingsButton->anchoredPosition.x, c.settingsX));
    }
}

// One breath lasts 1.3 s, so samples 0.65 s apart fall on its turning points: 0.45, 0.36, 0.45,
// 0.36 for a normal level. The third sample tells an endless loop from a single pulse. The
// tolerance of 0.015 is far below the 0.09 between the two scales.
TEST_F(LevelBarTest, MarkerBreathesUntilTheLevelEnds) {
    const struct {
        bool bonus;
        const char* caption;
        glm::vec2 size;
        float setUpScale;
        float pulseScale;
    } looks[] = {
        {false, "LEVEL 3", {100.0f, 100.0f}, 0.45f, 0.36f},
        {true, "LVL 3 - BONUS", {100.0f, 62.0f}, 0.55f, 0.64f},
    };
    SpawnLevel(2);
    for (const auto& look : looks) {
        SCOPED_TRACE(look.caption);
        // Nothing here takes the bonus back, so the normal look has to come first in the table.
        if (look.bonus)
            controller->CurrentLevel()->SetBonus();
        GameTestAccess::LevelsBarTween(*controller, 2);
        EXPECT_EQ(Caption().text, look.caption);
        EXPECT_TRUE(Near(Marker().sizeDelta, look.size));
        EXPECT_TRUE(Near(Marker().transform().LocalScale(),
                         glm::vec3(look.setUpScale, look.setUpScale, 0)));
        game.StepSeconds(0.65f);
        EXPECT_TRUE(Near(MarkerScale(), look.pulseScale, 0.015f));
        game.StepSeconds(0.65f);
        EXPECT_TRUE(Near(MarkerScale(), look.setUpScale, 0.015f));
        game.StepSeconds(0.65f);
        EXPECT_TRUE(Near(MarkerScale(), look.pulseScale, 0.015f)) << "without end";
    }
}

// Slot 7 is stored as given, but no mark or marker position belongs to it, so both keep what level
// 4 gave them. The caption stays right because it comes from the level and not from the slot.
TEST_F(LevelBarTest, ASlotOutsideTheFiveLeavesMarksAndMarkerWhereTheyWere) {
    SpawnLevel(3);
    game.StepSeconds(kEntrySeconds);
    GameTestAccess::LevelsBarTween(*controller, 7);
    EXPECT_EQ(GameTestAccess::CurrentLevelIndex(*controller), 7);
    EXPECT_EQ(Caption().text, "LEVEL 4");
    EXPECT_TRUE(Near(Marker().anchoredPosition, glm::vec2(110.0f, 0.0f)));
    // Read before any step, so this is the scale at which a new breath starts.
    EXPECT_TRUE(Near(Marker().transform().LocalScale(), glm::vec3(0.45f, 0.45f, 0.0f)));
    for (int slot = 0; slot < 5; ++slot) {
        const float expected = slot < 3 ? 0.22f : 0.0f;
        EXPECT_TRUE(Near(Mark(slot).LocalScale().x, expected)) << "mark " << slot;
    }
    game.StepSeconds(0.65f);
    EXPECT_TRUE(Near(MarkerScale(), 0.36f, 0.015f)) << "still breathes";
}

// What the end animations do over time, sampled every frame.
struct EndTimeline {
    // A negative time means "not seen yet". It lets the sampling loops record just the first
    // occurrence, and an event that never happens fails the later time check, since -1 is far from
    // any expected value.
    float endScreenAt = -1.0f;          // BringEndUi
    float soundAt = -1.0f;              // the first effect played
    float maxMarkScale = 0.0f;          // the completed mark of the level's slot
    float maxMarkTilt = 0.0f;           // degrees about z
    std::vector<std::string> captions;  // each caption text shown, in order
};

// The animation is sampled frame by frame because the pulse, the tilt and the partly revealed
// captions are gone again by the end. The time checks allow 0.04 s, a little more than one frame
// of 1/30 s.
TEST_F(LevelBarTest, WinGrowsTheSlotsMarkAndShowsTheEndScreenAfterSixTenths) {
    SpawnLevel(4);  // level 5, slot 4
    game.StepSeconds(kEntrySeconds);
    EndRun(true);
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Complete), ElementsAre("Level 005"));
    EXPECT_EQ(EmojiName(), "Happy");

    EndTimeline timeline;
    for (int frame = 1; frame <= 36; ++frame) {  // 1.2 s
        game.StepFrames(1);
        const float t = frame * testing_support::GameFixture::kFrame;
        if (timeline.endScreenAt < 0.0f && EndScreenUp())
            timeline.endScreenAt = t;
        if (timeline.soundAt < 0.0f && SoundsPlaying() > 0)
            timeline.soundAt = t;
        timeline.maxMarkScale = std::max(timeline.maxMarkScale, Mark(4).LocalScale().x);
        // A tilt to the other side reads as an angle above 180, for example 352 for 8 degrees.
        // Counting it as 0 keeps it from winning the maximum.
        const float tilt = Mark(4).LocalEulerAngles().z;
        timeline.maxMarkTilt = std::max(timeline.maxMarkTilt, tilt > 180.0f ? 0.0f : tilt);
        // Stores a caption only when it differs from the last one, so the list holds the steps of
        // the reveal and not 36 entries.
        if (timeline.captions.empty() || timeline.captions.back() != Caption().text)
            timeline.captions.push_back(Caption().text);
    }

    EXPECT_NEAR(timeline.endScreenAt, 0.6f, 0.04f);
    EXPECT_NEAR(timeline.soundAt, 0.3f, 0.04f) << "the level-completed sound";
    EXPECT_NEAR(timeline.maxMarkScale, 0.32f, 0.01f) << "the pulse";
    EXPECT_NEAR(timeline.maxMarkTilt, 8.0f, 0.2f);
    // The old caption fades, goes blank, and the result is revealed letter by letter.
    const std::string result = "LV 5 COMPLETED!";
    // The old caption, the blank, at least one partial text and the full result make four.
    // Stopping here also protects the indexed reads below.
    ASSERT_GE(timeline.captions.size(), 4u);
    EXPECT_EQ(timeline.captions.front(), "LEVEL 5");
    EXPECT_EQ(timeline.captions[1], "");
    EXPECT_EQ(timeline.captions.back(), result);
    // Skips the old caption, the blank and the final text. Each entry in between must be a
    // strictly shorter beginning of the result, such as "LV 5 C".
    for (size_t i = 2; i + 1 < timeline.captions.size(); ++i) {
        const std::string& shown = timeline.captions[i];
        EXPECT_LT(shown.size(), result.size());
        EXPECT_EQ(result.compare(0, shown.size(), shown), 0) << '"' << shown << '"';
    }

    EXPECT_TRUE(Near(Caption().color.w, 1.0f));
    // The pulse is over: the mark is back from 0.32 to the resting scale of any completed mark,
    // and the marker has shrunk away to leave the slot to it.
    EXPECT_TRUE(Near(Mark(4).LocalScale().x, 0.22f));
    EXPECT_TRUE(Near(Mark(4).LocalEulerAngles().z, 0.0f, 0.01f));
    EXPECT_TRUE(Near(MarkerScale(), 0.0f));
    EXPECT_TRUE(Near(controller->winRays->color.w, 1.0f));
    EXPECT_TRUE(controller->winRays->GetComponent<game::ETFXRotation>()->IsEnabled());
    EXPECT_TRUE(Near(controller->emoji->transform().LocalScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(Near(Banner().anchoredPosition, glm::vec2(0.0f, -93.0f)));
}

TEST_F(LevelBarTest, LossShowsFailedAndTheEndScreenAfterOneSecond) {
    SpawnLevel(4);
    game.StepSeconds(kEntrySeconds);
    EndRun(false);
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Fail), ElementsAre("Level 005"));
    EXPECT_EQ(EmojiName(), "Sad");

    EndTimeline timeline;
    // Starts above any scale the marker takes, so the first sample replaces it.
    float minMarkerScale = 1.0f;
    for (int frame = 1; frame <= 36; ++frame) {
        game.StepFrames(1);
        const float t = frame * testing_support::GameFixture::kFrame;
        if (timeline.endScreenAt < 0.0f && EndScreenUp())
            timeline.endScreenAt = t;
        if (timeline.soundAt < 0.0f && SoundsPlaying() > 0)
            timeline.soundAt = t;
        timeline.maxMarkScale = std::max(timeline.maxMarkScale, Mark(4).LocalScale().x);
        minMarkerScale = std::min(minMarkerScale, MarkerScale());
    }

    // A loss holds the end screen back 0.4 s longer than a win.
    EXPECT_NEAR(timeline.endScreenAt, 1.0f, 0.04f);
    EXPECT_NEAR(timeline.soundAt, 0.15f, 0.04f) << "the fail sound";
    EXPECT_EQ(Caption().text, "LV 5 FAILED");
    EXPECT_TRUE(Near(Caption().color.w, 1.0f));
    // An exact comparison works because the maximum starts at 0 and a hidden mark never raises it.
    EXPECT_EQ(timeline.maxMarkScale, 0.0f) << "mark 4 stays hidden";
    // The window of 1.2 s covers nearly a whole breath of 1.3 s, so the lowest sample lies close
    // to 0.36. Above 0.35 the marker was not shrunk as after a win, and below 0.40 it did not
    // stand still at 0.45.
    EXPECT_GT(minMarkerScale, 0.35f) << "the marker keeps breathing";
    EXPECT_LT(minMarkerScale, 0.40f);
    EXPECT_TRUE(Near(controller->winRays->color.w, 0.0f));
    EXPECT_FALSE(controller->winRays->GetComponent<game::ETFXRotation>()->IsEnabled());
    EXPECT_TRUE(Near(controller->emoji->transform().LocalScale(), glm::vec3(1.0f)));
}

}  // namespace
}  // namespace ui_test
