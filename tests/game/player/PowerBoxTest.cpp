// Power boxes: the hop onto the vehicle, the collect effects, the timed power-ups and their
// bars. Boxes are collected the way the vehicle's relay does it (Collected, then
// CollectPowerBox).

#include <gtest/gtest.h>

#include <string>

#include "TrackWorld.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/session/Constants.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::GameTestAccess;
using PowerUp = game::Constants::PowerUp;

// One frame of slack per step of the chain (hop completion, then the bar's colour tween).
constexpr float kSlack = 2.5f * TrackWorld::kStep;

// The two calls keep the relay's order, and no time passes between them. The caller must step the
// world before the hop, the effects or a power-up can be seen.
void Collect(game::Player& player, game::PowerBox& box) {
    box.Collected();
    player.CollectPowerBox(&box);
}

// The scale is read from the fill image's parent. The comparison is exact, so a bar still growing
// or shrinking is neither shown nor hidden: a false BarShown does not imply BarHidden.
bool BarShown(const engine::Image& timer) {
    return timer.transform().Parent()->LocalScale() == glm::vec3(1.1f);
}
bool BarHidden(const engine::Image& timer) {
    return timer.transform().Parent()->LocalScale() == glm::vec3(0.0f);
}

TEST(PowerBoxTest, ShieldShowsTheEffectsAndShrinksTheBoxOnly) {
    TrackWorld world;
    game::PowerBox& box = world.AddPowerBox(20.0f, PowerUp::Shield, 2);
    game::Player& player = world.Start();
    const float fireSpeed = player.fireSpeed;

    // Collected by hand, with the box placed at 20 instead of waiting for the vehicle to drive
    // there.
    Collect(player, box);
    EXPECT_TRUE(box.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(box.transform().Parent(), &player.transform());
    world.Step(0.5f);

    // Once parented, the box is measured in the vehicle's local space, so the resting point 0.6
    // above its origin holds while the vehicle keeps moving.
    EXPECT_NEAR(glm::length(box.transform().LocalPosition() - glm::vec3(0.0f, 0.6f, 0.0f)), 0.0f,
                1e-4f);
    EXPECT_EQ(box.transform().LocalScale(), glm::vec3(0.0f));
    for (const auto& effect : box.collectP) {
        EXPECT_TRUE(effect->ActiveSelf());
        EXPECT_EQ(effect->transform().Parent(), &player.transform());
    }
    // A shield starts neither timed power-up: the fire speed and the fireball flag stay as they
    // were, and both bars stay hidden.
    EXPECT_EQ(player.fireSpeed, fireSpeed);
    EXPECT_FALSE(GameTestAccess::Fireball(player));
    EXPECT_TRUE(BarHidden(*world.fireballTimer));
    EXPECT_TRUE(BarHidden(*world.speedTimer));
}

// A timed box starts its power-up when its 0.15 s hop lands and ends it 1.75 s later, when its
// bar has turned red and before the bar's 2 s fill has run out.
struct TimedCase {
    // Becomes the suffix of the test's name, so it must be unique and purely alphanumeric.
    const char* name;
    PowerUp powerUp;
    // Number of collect effects given to the box; 0 checks that the power-up runs without any.
    int effects;
};

class TimedPowerUpTest : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedPowerUpTest, LastsOneAndThreeQuarterSecondsAfterTheHop) {
    TrackWorld world;
    game::PowerBox& box = world.AddPowerBox(20.0f, GetParam().powerUp, GetParam().effects);
    game::Player& player = world.Start();
    const bool fire = GetParam().powerUp == PowerUp::Fire;
    engine::Image& timer = fire ? *world.fireballTimer : *world.speedTimer;
    const float fireSpeed = player.fireSpeed;
    // Evaluated afresh on each call. Fire is read from its flag, while speed counts as active
    // whenever fireSpeed differs from the value saved before collecting.
    auto active = [&] {
        return fire ? GameTestAccess::Fireball(player) : player.fireSpeed != fireSpeed;
    };

    Collect(player, box);
    const float onset = world.StepUntil(active, 1.0f);
    EXPECT_NEAR(onset, 0.15f, kSlack);
    EXPECT_TRUE(BarShown(timer));
    if (!fire) {
        EXPECT_EQ(player.fireSpeed, fireSpeed * 0.5f);
    }

    world.Step(1.65f);  // 0.1 s before the end: red, not yet empty
    EXPECT_TRUE(active());
    EXPECT_GT(timer.fillAmount, 0.0f);
    EXPECT_NE(timer.color, game::Constants::WhiteOpaque);

    // The wait restarts from here, so about 0.1 s should remain: 1.65 + 0.1 = 1.75.
    const float rest = world.StepUntil([&] { return !active(); }, 1.0f);
    EXPECT_NEAR(1.65f + rest, 1.75f, kSlack);
    EXPECT_TRUE(BarHidden(timer));
    EXPECT_GT(timer.fillAmount, 0.0f);
    // Exact equality is sound because halving and doubling a float of ordinary size loses no
    // precision.
    EXPECT_EQ(player.fireSpeed, fireSpeed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimedPowerUpTest,
                         ::testing::Values(TimedCase{"Speed", PowerUp::Speed, 1},
                                           TimedCase{"Fire", PowerUp::Fire, 1},
                                           TimedCase{"SpeedWithNoEffects", PowerUp::Speed, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first box is active from about 0.15 to 1.9 s, the second from 0.65 to 2.4 s. The factor is
// therefore 0.25 at 1.0 s, 0.5 at 2.0 s and 1 at 2.5 s. The bar is shared and does not wait for
// the second box.
TEST(PowerBoxTest, TwoSpeedBoxesHalveTwiceAndDoubleBackTwice) {
    TrackWorld world;
    game::PowerBox& first = world.AddPowerBox(20.0f, PowerUp::Speed, 0);
    game::PowerBox& second = world.AddPowerBox(25.0f, PowerUp::Speed, 0);
    game::Player& player = world.Start();
    const float fireSpeed = player.fireSpeed;

    Collect(player, first);
    world.Step(0.5f);
    Collect(player, second);
    world.Step(0.5f);
    EXPECT_EQ(player.fireSpeed, fireSpeed * 0.25f);
    EXPECT_EQ(second.transform().LocalScale(), glm::vec3(0.0f));  // the second box shrank too

    world.Step(1.0f);  // 2.0 s: the first has ended, and hidden the bar
    EXPECT_EQ(player.fireSpeed, fireSpeed * 0.5f);
    EXPECT_TRUE(BarHidden(*world.speedTimer));
    world.Step(0.5f);
    EXPECT_EQ(player.fireSpeed, fireSpeed);
}

// Unlike the speed factor, the fireball is a single flag and does not stack: the first box's end
// at about 1.9 s clears it, although the second box's own time would last until about 2.4 s.
TEST(PowerBoxTest, TwoFireBoxesEndWithTheFirstTimer) {
    TrackWorld world;
    game::PowerBox& first = world.AddPowerBox(20.0f, PowerUp::Fire, 0);
    game::PowerBox& second = world.AddPowerBox(25.0f, PowerUp::Fire, 0);
    game::Player& player = world.Start();

    Collect(player, first);
    world.Step(0.5f);
    Collect(player, second);
    world.Step(1.3f);  // 1.8 s
    EXPECT_TRUE(GameTestAccess::Fireball(player));
    world.Step(0.2f);  // 2.0 s: past the first box's end, well before the second's
    EXPECT_FALSE(GameTestAccess::Fireball(player));
    EXPECT_TRUE(BarHidden(*world.fireballTimer));
}

// The hops overlap: the shield lands at about 0.15 s and the fire box, collected at 0.05 s, at
// about 0.2 s. Each landing must act on its own box, not on the one collected last.
TEST(PowerBoxTest, TwoBoxesTouchedWithinOneHopEachGiveTheirOwnEffects) {
    TrackWorld world;
    game::PowerBox& shield = world.AddPowerBox(20.0f, PowerUp::Shield, 1);
    game::PowerBox& fire = world.AddPowerBox(25.0f, PowerUp::Fire, 1);
    game::Player& player = world.Start();

    Collect(player, shield);
    world.Step(0.05f);
    Collect(player, fire);
    world.Step(0.4f);
    EXPECT_TRUE(shield.collectP[0]->ActiveSelf());
    EXPECT_TRUE(fire.collectP[0]->ActiveSelf());
    EXPECT_EQ(shield.transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(fire.transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(GameTestAccess::Fireball(player));
}

TEST(PowerBoxTest, AVehicleCleanedUpMidPowerUpLeavesNoBarOnScreen) {
    TrackWorld world;
    game::PowerBox& box = world.AddPowerBox(20.0f, PowerUp::Speed, 0);
    game::Player& player = world.Start();
    Collect(player, box);
    world.Step(0.5f);
    // Without this check the final one could pass on a bar that had never appeared.
    ASSERT_TRUE(BarShown(*world.speedTimer));

    // The power-up would have ended at about 1.9 s, so the 2 s step runs past that moment with the
    // vehicle gone. The player reference must not be used from here on.
    world.Scene().Destroy(player.gameObject());
    world.Step(2.0f);
    EXPECT_TRUE(BarHidden(*world.speedTimer));
}

}  // namespace
}  // namespace track_test
