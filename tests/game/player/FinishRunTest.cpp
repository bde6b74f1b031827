// The finish sequence when the level's end object carries no tap meter.

#include <gtest/gtest.h>

#include <string>

#include "TrackWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/Player.h"
#include "game/session/Level.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;

// The vehicle says which one it is and what it misses, once when it looks for the meter and
// once when the window would show it; the shot still goes, at the meter's lowest power.
TEST(FinishRun, WithoutAMeterCanvasTheShotStillGoesAtTheLowestPower) {
    TrackWorld world;
    game::Player& player = world.Start();
    engine::LogCapture log;
    world.level->End()->GetChild(0)->gameObject().SetActive(false);  // the meter's canvas
    world.Step(0.6f);  // the meter is looked for 0.5 s after the spawn
    const std::string who = "Player on '" + std::string(player.gameObject().Name()) + "'";
    EXPECT_TRUE(log.Contains(who + ": the level's end object has no active Canvas"));
    EXPECT_EQ(GameTestAccess::HitCanvas(player), nullptr);

    player.ReachedSplineEnd();
    ASSERT_GT(world.StepUntil([&] { return GameTestAccess::CanTap(player); }, 5.0f), 0.0f);
    EXPECT_EQ(log.Count("no finish meter canvas"), 1);
    ASSERT_GT(world.StepUntil([&] { return log.Contains("Settled"); }, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(GameTestAccess::EndM(player), 14.0f);
    EXPECT_FLOAT_EQ(GameTestAccess::EndD(player), 0.5f);
    EXPECT_FLOAT_EQ(player.Multiplier(), 1.1f);
}

}  // namespace
}  // namespace track_test
