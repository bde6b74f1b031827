// The game's thirty levels, played by the bot through the whole game: each one can be won by
// steering well within a minute and a half of play, and steering matters (a bot that holds the
// finger still loses a good share of them). From the fifth level on the cannon always has
// something coming: it is never quiet for long, and it fires more the further the player gets.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AppContent.h"
#include "PlayBot.h"
#include "SceneSteps.h"
#include "engine/core/Scene.h"

namespace {

constexpr int kLevels = 30;
constexpr double kLongestLevel = 90.0;  // simulated seconds
constexpr int kFrameCap = 3600;         // two minutes at 30 fps: a level past this is unfinished
constexpr int kFirstPacedLevel = 4;     // the first four teach with room to look around
constexpr double kLongestQuiet = 3.0;   // simulated seconds of driving with nothing fired

// The least a level's run must fire: one more ball every three levels.
int FewestShots(int level) {
    return 4 + (level - kFirstPacedLevel) / 3;
}

app::BotReport PlayLevel(int level, app::PlayBotSettings settings = {}) {
    app::AppOptions options;
    options.contentDir = BRICKTRACK_CONTENT_DIR;
    app::AppContent content(options);
    engine::Scene scene(options.seed);
    std::ostringstream err;
    if (!app::LoadGameAtLevel(scene, content, options, level, err)) {
        ADD_FAILURE() << "level " << level << " did not load:\n" << err.str();
        return {};
    }
    app::PlayBot bot(scene, settings);
    for (int frame = 0; frame < kFrameCap && !bot.Done(); ++frame) {
        if (!app::StepWithBot(scene, content, bot, options.dt, err)) {
            ADD_FAILURE() << "level " << level << ": content error while playing:\n" << err.str();
            break;
        }
    }
    return bot.Report();
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, TheSteeringBotWinsItInTime) {
    const app::BotReport report = PlayLevel(GetParam());
    EXPECT_TRUE(report.finished) << report.Line();
    EXPECT_TRUE(report.won) << report.Line();
    EXPECT_EQ(report.level, GetParam()) << report.Line();
    EXPECT_LE(report.seconds, kLongestLevel) << report.Line();
    EXPECT_GT(report.bricks, 0) << report.Line();
    if (GetParam() >= kFirstPacedLevel) {
        EXPECT_LE(report.quiet, kLongestQuiet) << report.Line();
        EXPECT_GE(report.shots, FewestShots(GetParam())) << report.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelSet, ABotThatNeverSteersLosesAtLeastAThird) {
    int lost = 0;
    std::string lines;
    // Played in order until a third are lost: the rest cannot change the verdict.
    for (int level = 0; level < kLevels && lost * 3 < kLevels; ++level) {
        const app::BotReport report = PlayLevel(level, app::PlayBotSettings{.steer = false});
        EXPECT_TRUE(report.finished) << report.Line();
        lost += report.finished && !report.won ? 1 : 0;
        lines += report.Line() + "\n";
    }
    EXPECT_GE(lost * 3, kLevels) << lines;
}

}  // namespace
