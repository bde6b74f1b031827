// The finish sequence: the coin stack, loading, the tap meter and the coin shot, timed on the
// real runtime with presses injected through the scene's input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraController.h"
#include "game/firing/Coin.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"
#include "game/session/Level.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;

constexpr float kDt = TrackWorld::kStep;
// A few steps of the chain each wait for the next frame.
constexpr float kSlack = 4.0f * kDt;

engine::Image& MeterFill(TrackWorld& world) {
    engine::Transform& canvas = *world.level->End()->GetChild(0);
    return *canvas.GetChild(0)->GetChild(1)->gameObject().GetComponent<engine::Image>();
}

bool LiftHintShown(TrackWorld& world) {
    engine::Transform& canvas = *world.level->End()->GetChild(0);
    return canvas.GetChild(4)->gameObject().ActiveSelf();
}

void Press(TrackWorld& world) {
    world.Scene().Input().Press({270.0f, 480.0f});
}

// Drives the finish from the end trigger to the opening of the tap window.
class PlayerFinishTest : public ::testing::Test {
protected:
    PlayerFinishTest() : player(world.Start()) {}

    void ReachEnd(int coinsCollected) {
        GameTestAccess::CoinsCollected(player) = coinsCollected;
        player.ReachedSplineEnd();
        ASSERT_GT(world.StepUntil([&] { return GameTestAccess::CanTap(player); }, 5.0f), 0.0f);
    }
    // Steps to the coin shot (the camera then leaves its pivot to follow the coins).
    float StepToShot() {
        engine::Transform* levelTransform = &world.level->transform();
        return world.StepUntil([&] { return world.camera->transform().Parent() == levelTransform; },
                               4.0f);
    }
    std::vector<game::Coin*> Coins() {
        std::vector<game::Coin*> coins;
        for (const auto& ref : GameTestAccess::MyCoins(player))
            coins.push_back(ref.Get());
        return coins;
    }

    TrackWorld world;
    game::Player& player;
};

TEST_F(PlayerFinishTest, ARunWithNoCoinsStillShootsThree) {
    engine::LogCapture log;
    ReachEnd(0);
    EXPECT_EQ(GameTestAccess::CoinsCollected(player), 3);
    ASSERT_EQ(Coins().size(), 3u);
    for (game::Coin* coin : Coins()) {
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->endCoin);
        EXPECT_EQ(coin->transform().Parent(), &world.vehicle.launcher->transform());
    }

    ASSERT_GT(StepToShot(), 0.0f);
    std::vector<float> startX;
    for (game::Coin* coin : Coins())
        startX.push_back(coin->transform().Position().x);
    world.Step(1.0f);
    // With the meter at 0 each coin lands 14 + i further on; the shot has settled.
    for (size_t i = 0; i < startX.size(); ++i) {
        game::Coin* coin = Coins()[i];
        EXPECT_NEAR(coin->transform().Position().x - startX[i], 14.0f + i, 0.2f) << i;
        EXPECT_FALSE(coin->GetComponent<engine::Rigidbody>()->IsKinematic()) << i;
    }
    EXPECT_EQ(log.Count("Settled"), 1);
}

TEST_F(PlayerFinishTest, WithNoTapsTheMeterStaysLowAndTheShotIsShortAndQuick) {
    engine::LogCapture log;
    ReachEnd(3);
    world.Step(1.6f);  // the whole window, untouched
    EXPECT_FALSE(GameTestAccess::CanTap(player));
    EXPECT_EQ(GameTestAccess::HPower(player), 0.0f);
    EXPECT_EQ(MeterFill(world).color, game::Constants::HitLow);
    EXPECT_FLOAT_EQ(GameTestAccess::EndM(player), 14.0f);
    EXPECT_FLOAT_EQ(GameTestAccess::EndD(player), 0.5f);

    // The first coins have no time to fly (0.5 - 0.8 < 0): they land at once.
    ASSERT_GT(StepToShot(), 0.0f);
    game::Coin& first = *Coins()[0];
    const float startX = first.transform().Position().x;
    world.Step(2.0f * kDt);
    EXPECT_NEAR(first.transform().Position().x - startX, 14.0f, 0.05f);
    const float settled = world.StepUntil([&] { return log.Contains("Settled"); }, 2.0f);
    EXPECT_NEAR(2.0f * kDt + settled, 0.7f, kSlack);
}

TEST_F(PlayerFinishTest, AFullMeterShootsFarAndLong) {
    engine::LogCapture log;
    ReachEnd(3);
    while (GameTestAccess::CanTap(player)) {
        Press(world);
        world.Step(kDt);
    }
    EXPECT_EQ(GameTestAccess::HPower(player), 1.0f);
    EXPECT_FLOAT_EQ(GameTestAccess::EndM(player), 34.0f);
    EXPECT_FLOAT_EQ(GameTestAccess::EndD(player), 1.5f);

    ASSERT_GT(StepToShot(), 0.0f);
    auto* firstBody = Coins()[0]->GetComponent<engine::Rigidbody>();
    const float landed = world.StepUntil([&] { return !firstBody->IsKinematic(); }, 2.0f);
    EXPECT_NEAR(landed, 0.7f, kSlack);
    const float settled = world.StepUntil([&] { return log.Contains("Settled"); }, 2.0f);
    EXPECT_NEAR(landed + settled, 1.7f, kSlack);
}

TEST_F(PlayerFinishTest, PressesAddAndTimeDrainsTheMeterWithinZeroAndOne) {
    ReachEnd(3);
    float& h = GameTestAccess::HPower(player);
    engine::Image& fill = MeterFill(world);

    Press(world);  // begun inside the window: it counts in its own frame
    world.Step(kDt);
    EXPECT_NEAR(h, 0.15f - 0.3f * kDt, 1e-5f);
    EXPECT_FALSE(LiftHintShown(world)) << "no finger was held into the window";
    world.Step(0.2f);
    EXPECT_NEAR(h, 0.15f - 0.3f * 0.21f, 1e-4f);
    world.Step(0.5f);
    EXPECT_EQ(h, 0.0f);  // drained, never below

    for (int i = 0; i < 10; ++i) {
        Press(world);
        world.Step(kDt);
    }
    EXPECT_EQ(h, 1.0f);  // full, never above
    EXPECT_EQ(fill.fillAmount, 1.0f);
    EXPECT_EQ(fill.color, game::Constants::HitHigh);
}

TEST_F(PlayerFinishTest, PressesOutsideTheWindowChangeNothing) {
    GameTestAccess::CoinsCollected(player) = 3;
    player.ReachedSplineEnd();
    float& h = GameTestAccess::HPower(player);
    while (!GameTestAccess::CanTap(player)) {
        Press(world);
        world.Step(kDt);
        ASSERT_EQ(h, 0.0f);
    }

    Press(world);
    world.Step(0.3f);
    ASSERT_GT(h, 0.0f);
    ASSERT_GT(world.StepUntil([&] { return !GameTestAccess::CanTap(player); }, 2.0f), 0.0f);
    const float closed = h;
    for (int i = 0; i < 20; ++i) {
        Press(world);
        world.Step(kDt);
    }
    EXPECT_EQ(h, closed);
}

// Only a press that goes down inside the window counts. A finger kept down from the run gives
// nothing, with the hint asking to lift it, until it is lifted and put down again.
TEST_F(PlayerFinishTest, OnlyFreshPressesFillTheMeterAndAHeldFingerIsToldToLift) {
    float& h = GameTestAccess::HPower(player);
    engine::Input& input = world.Scene().Input();
    Press(world);  // steering, and the finger stays down
    world.Step(kDt);
    ReachEnd(3);
    world.Step(0.3f);
    EXPECT_EQ(h, 0.0f) << "the finger held from the run tapped";
    EXPECT_TRUE(LiftHintShown(world));

    input.Release();
    world.Step(kDt);
    EXPECT_EQ(h, 0.0f);
    EXPECT_FALSE(LiftHintShown(world));
    Press(world);
    world.Step(kDt);
    EXPECT_NEAR(h, 0.15f - 0.3f * kDt, 1e-5f) << "the press after lifting";
    EXPECT_FALSE(LiftHintShown(world));
}

// Loading pulses the cannon with an even number of 0.05 s yoyo passes: 2 (n + 2) for an even
// number of coins n, 2 (n + 1) for an odd one; the meter canvas then grows for 0.125 s.
struct PulseCase {
    int coinsCollected;
    int loops;
};

class FinishPulseTest : public ::testing::TestWithParam<PulseCase> {};

TEST_P(FinishPulseTest, LoadingLastsThePulse) {
    TrackWorld world;
    game::Player& player = world.Start();
    GameTestAccess::CoinsCollected(player) = GetParam().coinsCollected;
    player.ReachedSplineEnd();
    engine::Transform* muzzle = &world.vehicle.launcher->transform();
    auto loading = [&] {
        const auto& coins = GameTestAccess::MyCoins(player);
        return !coins.empty() && coins.front()->transform().Parent() == muzzle;
    };
    ASSERT_GT(world.StepUntil(loading, 3.0f), 0.0f);
    const float window = world.StepUntil([&] { return GameTestAccess::CanTap(player); }, 2.0f);
    EXPECT_NEAR(window, 0.05f * GetParam().loops + 0.125f, kSlack);
}

INSTANTIATE_TEST_SUITE_P(Stacks, FinishPulseTest,
                         ::testing::Values(PulseCase{0, 8}, PulseCase{4, 12}, PulseCase{5, 12}),
                         [](const auto& info) {
                             return std::to_string(info.param.coinsCollected) + "Coins";
                         });

}  // namespace
}  // namespace track_test
