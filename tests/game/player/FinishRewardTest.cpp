// The whole finish, end to end on the real runtime: the coins it shoots and the taps of its
// meter decide what the win pays, and the pay is on disk once the shot has settled.

#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "game/player/Player.h"
#include "game/session/FinishReward.h"
#include "game/session/SaveCodec.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;

TEST(FinishReward, TheSettledShotPaysItsCoinsTimesTheMeter) {
    struct Case {
        int coinsCollected;
        int presses;  // spread over the tap window
    };
    for (const Case& c : {Case{0, 0}, Case{6, 8}}) {
        SCOPED_TRACE(c.presses);
        TrackWorld world;
        game::Player& player = world.Start();
        engine::LogCapture log;
        GameTestAccess::CoinsCollected(player) = c.coinsCollected;
        player.ReachedSplineEnd();
        ASSERT_GT(world.StepUntil([&] { return GameTestAccess::CanTap(player); }, 5.0f), 0.0f);
        for (int i = 0; i < c.presses; ++i) {
            world.Scene().Input().Press({270.0f, 480.0f});
            world.Step(0.15f);
        }
        ASSERT_GT(world.StepUntil([&] { return log.Contains("Settled"); }, 5.0f), 0.0f);

        // Three coins at least are shot; the meter's multiplier grows with the taps.
        const int shot = std::max(c.coinsCollected, 3);
        EXPECT_EQ(player.FinishCoins(), shot);
        if (c.presses == 0) {
            EXPECT_FLOAT_EQ(player.Multiplier(), 1.1f);
        } else {
            EXPECT_GT(player.Multiplier(), 1.1f);
        }
        const double reward = game::FinishReward::For(shot, player.Multiplier());
        double saved = -1.0;
        const std::string text =
            world.Scene().System<engine::Platform>().SaveStore().GetString("CURRENCY");
        ASSERT_TRUE(game::SaveCodec::ParseCurrency(text, saved)) << text;
        EXPECT_EQ(saved, reward);
        EXPECT_GE(reward, 3.0);
    }
}

}  // namespace
}  // namespace track_test
