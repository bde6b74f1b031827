#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "LevelSource.h"
#include "LevelWriter.h"
#include "PlayBot.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "support/GameFixture.h"

namespace {

using game::GameController;

// Loads the game scene and lets the bot play one level through the real runtime and the
// pointer: the first drag, the run, the finish meter or the crash, the end screen's button.
class BotPlays : public ::testing::Test {
protected:
    void Play(app::PlayBotSettings settings = {}) {
        engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
        controller = GameController::Instance;
        ASSERT_NE(controller, nullptr);
        firstVehicle = controller->Player();
        app::PlayBot bot(game.Scene(), settings);
        for (int frame = 0; frame < kFrameCap && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            const game::Player* vehicle = controller->Player();
            if (const engine::SplineFollower* follower = vehicle ? vehicle->Follower() : nullptr) {
                leftmost = std::min(leftmost, follower->motionOffset.x);
                rightmost = std::max(rightmost, follower->motionOffset.x);
            }
            game.Scene().Tick(testing_support::GameFixture::kFrame);
            bot.AfterFrame();
            const engine::RectTransform* over = controller->overButton.Get();
            sawEndScreen = sawEndScreen || (over && over->gameObject().ActiveInHierarchy());
        }
        report = bot.Report();
        ASSERT_TRUE(bot.Done()) << report.Line();
    }

    // After the end screen's button: a fresh vehicle waits at the start of the next spawn.
    void ExpectTheNextSpawn() {
        EXPECT_TRUE(sawEndScreen);
        EXPECT_NE(controller->Player(), nullptr);
        EXPECT_NE(controller->Player(), firstVehicle);
        EXPECT_EQ(controller->gameState, game::Constants::GameState::LevelInit);
        EXPECT_FALSE(controller->overButton->gameObject().ActiveSelf());
    }

    static constexpr int kFrameCap = 3000;  // 100 s of play
    testing_support::GameFixture game;
    GameController* controller = nullptr;
    const game::Player* firstVehicle = nullptr;
    app::BotReport report;
    bool sawEndScreen = false;
    // How far the vehicles went sideways from the middle of the track (metres).
    float leftmost = std::numeric_limits<float>::max();
    float rightmost = std::numeric_limits<float>::lowest();
};

TEST_F(BotPlays, Level0ToTheEndScreenAndClaimsTheNextLevel) {
    Play();
    EXPECT_TRUE(report.won) << report.Line();
    EXPECT_GT(report.bricks, 0) << report.Line();
    EXPECT_GT(report.shots, 0) << report.Line();
    EXPECT_EQ(controller->Level(), 1);  // CLAIM raised the level
    ExpectTheNextSpawn();
}

// Level 0 has gates and walls off the middle: the bot steers to reach or avoid them. Told
// not to steer, it holds the finger still, so the vehicle keeps to the middle for the whole
// run, and still plays the level to its end screen and on to the next spawn.
TEST_F(BotPlays, TheBotSteersTheRun) {
    Play();
    EXPECT_GT(rightmost - leftmost, 0.5f) << report.Line();
}

TEST_F(BotPlays, TheBotToldNotToSteerKeepsToTheMiddleAndPlaysToTheEnd) {
    Play(app::PlayBotSettings{.steer = false});
    EXPECT_EQ(leftmost, 0.0f) << report.Line();
    EXPECT_EQ(rightmost, 0.0f) << report.Line();
    ExpectTheNextSpawn();
}

// With nothing to shoot the cannon never fires, and the whole run up to the stop-fire marker is
// one quiet: from the start line, 3 m along, to the marker 3.5 m short of the third point from
// the end (x = 37.5, 44.5 m along), 41.5 m at no more than the level's 6 m/s.
TEST_F(BotPlays, AnEmptyTrackIsOneLongQuiet) {
    levelgen::LevelProblems problems;
    auto source = levelgen::ParseLevelSource(R"({"name": "Level0", "levelSpeed": 6,
        "track": [[-7, 0], [8, 0], [23, 0], [41, 0], [50, 0], [60, 0]]})",
                                             "levels-src/Level0.json", problems);
    ASSERT_TRUE(source.has_value());
    game.AddContentFile("Levels/Level0.json", levelgen::FormatLevel(levelgen::WriteLevel(*source)));
    Play();
    EXPECT_EQ(report.shots, 0) << report.Line();
    EXPECT_GE(report.quiet, 41.5 / 6.0) << report.Line();
    EXPECT_LT(report.quiet, report.seconds) << report.Line();
}

// A wall the cannon cannot shoot through before the vehicle reaches it, and too wide to steer
// around: the vehicle crashes, the end screen offers a retry and the same level comes again.
TEST_F(BotPlays, AWallTooStrongCrashesTheVehicleAndTheLevelIsRetried) {
    levelgen::LevelProblems problems;
    auto source = levelgen::ParseLevelSource(R"({"name": "Level0",
        "track": [[-7, 0], [10, 0], [25, 0], [40, 0], [50, 0]],
        "structures": [{"kind": "wall", "size": [9, 8], "at": 12}]})",
                                             "levels-src/Level0.json", problems);
    ASSERT_TRUE(source.has_value());
    game.AddContentFile("Levels/Level0.json", levelgen::FormatLevel(levelgen::WriteLevel(*source)));
    Play();
    EXPECT_FALSE(report.won) << report.Line();
    EXPECT_EQ(controller->Level(), 0);  // RETRY keeps the level
    ExpectTheNextSpawn();
}

}  // namespace
