/*
 * Follows pooled coins through their two uses: a brick's coin flies into the vehicle and pays one
 * reward, and a finish coin pops up in a stack and may then be shot onto the lane. A coin is taken
 * from the pool first and then set going with Spawned, whose flag picks the use. Since the pool
 * hands the same objects out again, the tests also cover early return, double return and the state
 * a reused coin starts with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FiringWorld.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pools.h"
#include "game/firing/Coin.h"
#include "game/words/PoolNames.h"
#include "support/GameTestAccess.h"

namespace firing_test {
namespace {

using game::PoolNames;

using engine::Transform;
using game::Coin;

// Takes a coin from the pool with no rotation but does not start it; the caller does that with
// Spawned. The reference stays readable after the coin goes back, because the pool keeps the
// object.
Coin& SpawnCoin(FiringWorld& world, glm::vec3 at) {
    Transform* t = world.Scene().System<engine::Pools>().Spawn(
        PoolNames::kGeneric, PoolNames::kCoin, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return *t->gameObject().GetComponent<Coin>();
}

// The boxes the game's vehicle draws its hull with (unit cubes, scaled), in the vehicle's own
// axes: it faces +Z.
struct Box {
    glm::vec3 min;
    glm::vec3 max;
    // The bounds are inclusive, so a point on a face counts as inside.
    bool Holds(glm::vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};
// Loads the vehicle template in a fixture of its own, so the extra vehicle never enters the world
// under test. Returns an empty list if the template does not load or has no hull parts, which the
// caller has to check before searching it.
std::vector<Box> VehicleHull() {
    testing_support::GameFixture fixture;
    const engine::Template* vehicle = fixture.LoadTemplate("templates/Vehicle");
    std::vector<Box> boxes;
    if (!vehicle)
        return boxes;
    engine::GameObject& root = vehicle->Instantiate(fixture.Scene());
    for (Transform* hull : root.transform().Children()) {
        if (hull->gameObject().Name() != "Hull")
            continue;
        for (Transform* part : hull->Children()) {
            // A unit cube reaches half its scale to each side: scale 2 at position 1 covers 0 to
            // 2. Part rotations are not applied, and positions are relative to the hull object, so
            // the boxes match the vehicle's axes only while both are unrotated and the hull sits
            // at the vehicle's origin.
            const glm::vec3 half = part->LocalScale() * 0.5f;
            boxes.push_back({part->LocalPosition() - half, part->LocalPosition() + half});
        }
    }
    return boxes;
}

// The world must be declared before the player, because members are initialised in order and the
// player is spawned from the world.
struct VehicleRange {
    FiringWorld world;
    game::Player& player = world.SpawnVehicle({0.0f, 1.0f, 0.0f}, 10.0f);
    int Collected() { return game::GameTestAccess::CoinsCollected(player); }
};

TEST(CoinTest, BrickCoinFliesIntoTheVehicleAndCountsOnce) {
    VehicleRange range;
    FiringWorld& world = range.world;
    Coin& coin = SpawnCoin(world, {0.0f, 1.0f, 5.0f});
    coin.Spawned(false, -1.0f);
    // The coin becomes a child of the vehicle at once, so its landing point can be checked in the
    // vehicle's own axes.
    EXPECT_EQ(coin.transform().Parent(), &range.player.transform());
    EXPECT_EQ(coin.transform().LocalScale(), glm::vec3(0.04f));

    // 0.4 s of flight, then the 0.125 s shrink; the reward comes with its last frame.
    const float rewarded = world.StepUntil([&] { return range.Collected() > 0; }, 2.0f);
    // Time advances in whole frames, so the reward may be seen up to one step away from 0.4 +
    // 0.125 = 0.525 s.
    EXPECT_NEAR(rewarded, 0.525f, FiringWorld::kStep + 1e-3f);
    const glm::vec3 landed = coin.transform().LocalPosition();
    EXPECT_NEAR(glm::distance(landed, {0.0f, 0.5f, -0.65f}), 0.0f, 1e-4f);
    const std::vector<Box> hull = VehicleHull();
    // An empty hull means the template was not read; stopping here keeps that apart from a coin
    // that misses.
    ASSERT_FALSE(hull.empty());
    EXPECT_TRUE(
        std::any_of(hull.begin(), hull.end(), [&](const Box& b) { return b.Holds(landed); }))
        << "the coin ends its flight outside the vehicle, at (" << landed.x << ", " << landed.y
        << ", " << landed.z << ")";
    EXPECT_EQ(world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCoin), 0);
    ASSERT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kCoinSparkle), 1);

    // Another second gives a repeated reward time to show up.
    world.Step(1.0f);
    EXPECT_EQ(range.Collected(), 1);
}

struct EarlyReturn {
    const char* name;
    bool throughDestroy;  // else the pool takes it back directly
};

class EarlyReturnCase : public ::testing::TestWithParam<EarlyReturn> {};

// The coin is taken back 0.2 s into its 0.4 s flight. Whatever was still scheduled for it must not
// run on the parked object, so a full second later there is neither a reward nor a sparkle.
TEST_P(EarlyReturnCase, CoinBackInThePoolBeforeItsRewardGrantsNothing) {
    VehicleRange range;
    FiringWorld& world = range.world;
    Coin& coin = SpawnCoin(world, {0.0f, 1.0f, 5.0f});
    coin.Spawned(false, -1.0f);
    world.Step(0.2f);
    if (GetParam().throughDestroy)
        coin.Destroy();
    else
        world.Scene().System<engine::Pools>().Despawn("Generic", coin.transform());
    world.Step(1.0f);
    EXPECT_EQ(range.Collected(), 0);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kCoinSparkle), 0);
}

INSTANTIATE_TEST_SUITE_P(Coin, EarlyReturnCase,
                         ::testing::Values(EarlyReturn{"ThroughDestroy", true},
                                           EarlyReturn{"ByThePool", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second Destroy must stop at the coin itself. If it reached the pool, the pool's complaint
// would appear in the captured log, so both the parked count and the log are checked.
TEST(CoinTest, DestroyTwiceReturnsOnce) {
    FiringWorld world;
    engine::LogCapture log;
    Coin& coin = SpawnCoin(world, {0.0f, 1.0f, 0.0f});
    coin.Destroy();
    coin.Destroy();
    EXPECT_TRUE(coin.IsDestroyed());
    EXPECT_EQ(world.ParkedCount(PoolNames::kGeneric, PoolNames::kCoin), 1);
    EXPECT_EQ(log.Count("despawn ignored"), 0);
}

// Coin n of the finish stack waits 0.075 * n s and grows to 0.05 in the next 0.075 s.
TEST(CoinTest, EndCoinsPopUpOneAfterAnother) {
    FiringWorld world;
    constexpr int kCoins = 4;
    // Gives 15 frames to each 0.075 s stage, fine enough to tell neighbouring coins apart.
    constexpr float dt = 0.005f;
    Coin* coins[kCoins];
    for (int n = 0; n < kCoins; ++n) {
        coins[n] = &SpawnCoin(world, {0.0f, 1.0f + 0.1f * n, 0.0f});
        coins[n]->Spawned(true, 0.075f * n);
        EXPECT_TRUE(coins[n]->endCoin);
        EXPECT_TRUE(coins[n]->GetComponent<engine::Rigidbody>()->IsKinematic());
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(
            glm::abs(glm::dot(coins[n]->transform().Rotation(), engine::Euler(80.0f, 90.0f, 0.0f))),
            1.0f, 1e-5f);
    }
    float started[kCoins];
    float grown[kCoins];
    for (int n = 0; n < kCoins; ++n)
        started[n] = grown[n] = -1.0f;
    // The last coin is full grown at 4 * 0.075 = 0.3 s, so the loop runs well past the end of the
    // stack.
    for (float t = dt; t < 0.5f; t += dt) {
        world.fixture.StepFrames(1, dt);
        for (int n = 0; n < kCoins; ++n) {
            const float scale = coins[n]->transform().LocalScale().x;
            // A waiting coin has scale 0, so the first frame above 0 marks its start. The -1 is
            // replaced just once, which keeps the first time seen.
            if (started[n] < 0.0f && scale > 0.0f)
                started[n] = t;
            if (grown[n] < 0.0f && scale >= 0.05f)
                grown[n] = t;
        }
    }
    for (int n = 0; n < kCoins; ++n) {
        // Coin 2, for example, should start at 0.15 s and be full grown at 0.225 s, each within
        // two frames.
        EXPECT_NEAR(started[n], 0.075f * n, 2 * dt) << "coin " << n;
        EXPECT_NEAR(grown[n], 0.075f * (n + 1), 2 * dt) << "coin " << n;
        EXPECT_FLOAT_EQ(coins[n]->transform().LocalScale().x, 0.05f);
    }
}

// JumpToFinish takes a flight time and a distance along x: from x = 2 a shot of 10 lands near 12.
// The place across the lane is only bounded, to 1.2 either side. On landing the coin turns from a
// kinematic trigger into a solid body that physics moves.
TEST(CoinTest, FinishShotLandsOnTheLaneAsAFreeBody) {
    FiringWorld world;
    engine::GameObject& holder = world.Scene().CreateObject("Holder");
    Coin& coin = SpawnCoin(world, {2.0f, 1.5f, 0.0f});
    coin.transform().SetParent(&holder.transform(), true);
    coin.Spawned(true, 0.0f);
    coin.JumpToFinish(0.5f, 10.0f);
    // The holder has no parent of its own, so the coin ends up with none.
    EXPECT_EQ(coin.transform().Parent(), nullptr) << "off the holder, onto its parent";

    world.Step(0.5f + 2 * FiringWorld::kStep, 0.01f);
    const glm::vec3 at = coin.transform().Position();
    EXPECT_NEAR(at.x, 12.0f, 0.05f);
    EXPECT_LE(glm::abs(at.z), 1.2f + 1e-3f);
    EXPECT_FALSE(coin.GetComponent<engine::Rigidbody>()->IsKinematic());
    auto* collider = coin.GetComponent<engine::Collider>();
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_EQ(coin.transform().LocalScale(), glm::vec3(0.05f));
}

// A coin that ended its last life as a free body starts the next one as the template made it.
TEST(CoinTest, ReusedCoinStartsFromItsTemplateState) {
    VehicleRange range;
    FiringWorld& world = range.world;
    Coin& first = SpawnCoin(world, {2.0f, 1.5f, 0.0f});
    first.Spawned(true, 0.0f);
    first.JumpToFinish(0.2f, 1.0f);
    world.Step(0.3f);
    // Makes sure the first life really changed the body; otherwise the checks on the second life
    // would prove nothing.
    ASSERT_FALSE(first.GetComponent<engine::Rigidbody>()->IsKinematic());
    first.Destroy();

    Coin& again = SpawnCoin(world, {0.0f, 1.0f, 5.0f});
    // The rest depends on the pool handing back this very object, not a new one.
    ASSERT_EQ(&again, &first);
    again.Spawned(false, -1.0f);
    EXPECT_TRUE(again.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(again.GetComponent<engine::Collider>()->IsTrigger());
    // The second life must also work: one full flight that pays exactly one reward.
    world.Step(1.0f);
    EXPECT_EQ(range.Collected(), 1);
}

}  // namespace
}  // namespace firing_test
