// Coins landing in the vehicle chime, through the real coin flight: one chime for a coin, and
// one for a burst of coins that land together (a row of them would otherwise crackle).

#include <gtest/gtest.h>

#include <algorithm>

#include "TrackWorld.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "game/firing/Coin.h"
#include "game/player/Player.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;

TEST(CoinSoundTest, ACoinLandingChimesAndABurstChimesOnce) {
    TrackWorld world;
    game::Player& player = world.Start();
    auto throwCoins = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at = player.transform().Position() + glm::vec3(2.0f, 1.0f, 0.0f);
            engine::Transform* coin = world.Scene().System<engine::Pools>().Spawn(
                "Generic", "Coin", at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            ASSERT_NE(coin, nullptr);
            coin->gameObject().GetComponent<game::Coin>()->Spawned(false, 0.0f);
        }
    };
    for (int burst : {1, 3}) {
        SCOPED_TRACE(burst);
        const int before = GameTestAccess::CoinsCollected(player);
        throwCoins(burst);
        int chimes = 0;
        ASSERT_GT(world.StepUntil(
                      [&] {
                          if (GameTestAccess::CoinsCollected(player) == before + burst)
                              return true;
                          chimes = std::max(chimes, world.Playing("Collect1"));
                          return false;
                      },
                      2.0f),
                  0.0f);
        EXPECT_EQ(world.Playing("Collect1"), 1);
        EXPECT_EQ(chimes, 0) << "heard when the coin lands, not while it flies";
        world.Step(0.5f);  // the chime has ended
    }
}

}  // namespace
}  // namespace track_test
