/*
 * Fires balls through a physics world and checks what they do on meeting the ground, a brick or a
 * whole wall, and what they look like in flight. A test launches a ball through FiringWorld, steps
 * until a state such as a kinematic body or a touched brick shows up, and then reads the ball, its
 * decal, the bricks and the pool counts. A ball takes one of two ways: it lands and rests over a
 * decal, or it strikes a brick, slows and shrinks away. The last test covers the blast volume that
 * travels with the ball and gathers bricks on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "FiringWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pools.h"
#include "engine/render/MeshRenderer.h"
#include "game/firing/Brick.h"
#include "game/firing/Exploder.h"
#include "game/firing/Projectile.h"
#include "game/firing/Structure.h"
#include "game/session/Level.h"
#include "game/words/PoolNames.h"

namespace firing_test {
namespace {

using game::PoolNames;

using engine::GameObject;
using engine::Transform;
using game::Projectile;

// The tests find a ball's parts by child order: index 0 is the effects object and index 1 the
// mesh. Reordering the children of the ball breaks them.
GameObject& Child(const GameObject& o, int index) {
    return o.transform().GetChild(index)->gameObject();
}

engine::Rigidbody& Body(const Projectile& p) {
    return *p.GetComponent<engine::Rigidbody>();
}

// Returns the shared material itself, so a test can compare its address with the world's two
// materials.
const engine::Material* MeshMaterial(const Projectile& p) {
    return Child(p.gameObject(), 1).GetComponent<engine::MeshRenderer>()->sharedMaterial;
}

// The ground's name both builds the world and names the test case; height is the y at which the
// ball must come to rest on it.
struct RestCase {
    const char* ground;
    float height;
    bool fireball;
};

class RestHeight : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestHeight, LandedBallSettlesAtTheGroundsHeightOverItsDecal) {
    const RestCase& c = GetParam();
    FiringWorld world(c.ground);
    Projectile& ball = world.LaunchBall({0.0f, 1.5f, 0.0f}, {0.0f, -1.0f, 1.0f}, 3.0f, 1.0f,
                                        glm::vec3(1.0f), c.fireball);
    // The body turning kinematic is the sign of landing. The checks up to the next step describe
    // that moment.
    ASSERT_GT(world.StepUntil([&] { return Body(ball).IsKinematic(); }, 2.0f), 0.0f);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kDust), 1);
    EXPECT_EQ(MeshMaterial(ball), &world.normalMaterial) << "landing ends the fireball look";
    EXPECT_FALSE(ball.GetComponent<engine::SphereCollider>()->IsEnabled());
    EXPECT_EQ(Body(ball).DetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);
    world.Step(0.2f);

    const glm::vec3 at = ball.transform().Position();
    EXPECT_NEAR(at.y, c.height, 1e-5f);
    Transform* crack = ball.Crack();
    ASSERT_NE(crack, nullptr);
    // The decal lies 0.05 m to the side of the ball and 0.0152 m above its resting height: on
    // "Road" that is 0.24 + 0.0152 = 0.2552.
    EXPECT_NEAR(crack->Position().x, at.x - 0.05f, 1e-4f);
    EXPECT_NEAR(crack->Position().y, c.height + 0.0152f, 1e-5f);
    EXPECT_NEAR(crack->Position().z, at.z, 1e-4f);
    // A quaternion and its negative are the same rotation, so equal rotations have a dot product
    // of 1 or -1; hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(crack->Rotation(), engine::Euler(90.0f, 0.0f, -91.657f))), 1.0f,
                1e-5f);
}

// Just the "Grass" case starts as a fireball, so it is the one where landing has to change the
// material back. GoogleTest needs the generated names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Ground, RestHeight,
                         ::testing::Values(RestCase{"Grass", -0.8f, true},
                                           RestCase{"EndB", -0.197f, false},
                                           RestCase{"Road", 0.24f, false}),
                         [](const auto& info) { return std::string(info.param.ground); });

struct DressCase {
    const char* name;
    bool fireball;
    float scale;  // the ball's size for a launch size of 1
    bool fireEffects;
};

class Dress : public ::testing::TestWithParam<DressCase> {};

TEST_P(Dress, SizeMaterialAndEffectsFollowTheShot) {
    const DressCase& c = GetParam();
    FiringWorld world;
    Projectile& ball = world.LaunchBall({0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.1f}, 5.0f, 1.0f,
                                        glm::vec3(2.0f), c.fireball);
    EXPECT_FLOAT_EQ(ball.GetScale(), c.scale);
    EXPECT_EQ(Child(ball.gameObject(), 1).transform().LocalScale(), glm::vec3(c.scale));
    // The radius is in the ball's local units and the root is scaled by 0.2, so a radius of 1.2 is
    // 0.24 m in the world and 1.0 is 0.2 m. Size changes go to the mesh and the collider while the
    // root keeps its scale.
    EXPECT_FLOAT_EQ(ball.GetComponent<engine::SphereCollider>()->Radius(), c.scale);
    EXPECT_EQ(ball.transform().LocalScale(), glm::vec3(0.2f));
    EXPECT_EQ(MeshMaterial(ball), c.fireball ? &world.fireballMaterial : &world.normalMaterial);
    // The launch direction is about 1.005 long. Used as it is, it would give 5.025 m/s, so this
    // also checks that its length does not alter the speed.
    EXPECT_NEAR(glm::length(Body(ball).Velocity()), 5.0f, 1e-4f);

    GameObject& effects = Child(ball.gameObject(), 0);
    world.Step(0.05f);
    EXPECT_FALSE(effects.ActiveSelf()) << "effects wait 0.1 s";
    world.Step(0.1f);
    EXPECT_TRUE(effects.ActiveSelf());
    // The effects are half a unit larger than the ball: 1.7 for the fireball and 1.5 for the
    // normal ball.
    EXPECT_EQ(effects.transform().LocalScale(), glm::vec3(c.scale + 0.5f));
    EXPECT_EQ(Child(effects, 1).ActiveSelf(), c.fireEffects);
    EXPECT_EQ(Child(effects, 2).ActiveSelf(), c.fireEffects);
}

INSTANTIATE_TEST_SUITE_P(Launch, Dress,
                         ::testing::Values(DressCase{"Fireball", true, 1.2f, true},
                                           DressCase{"NormalBall", false, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball flying level at 10 m/s into a brick held 1 m up.
struct BrickShot {
    // Must stay the first member: members are initialised in order of declaration, and the brick
    // and the ball are made from the world and refer to objects in it.
    FiringWorld world;
    game::Brick& brick = world.AddHeldBrick({0.0f, 1.0f, 2.0f});
    Projectile& ball = world.LaunchBall({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);

    // At 10 m/s the 2 m to the brick take about 0.2 s, so the limit of 1 s runs out only if the
    // ball misses.
    bool Struck() {
        return world.StepUntil([&] { return ball.HitBrick(); }, 1.0f) > 0.0f;
    }
    // Calls the contact handler directly, with just the other object filled in. This gives a test
    // the exact contact it wants without steering the ball there.
    void Touch(GameObject& other) {
        engine::Collision contact;
        contact.gameObject = &other;
        ball.OnCollisionEnter(contact);
    }
};

TEST(ProjectileTest, BallThatTouchedABrickNeverSettles) {
    BrickShot shot;
    ASSERT_TRUE(shot.Struck());
    EXPECT_TRUE(shot.brick.AlreadyHit());
    EXPECT_EQ(shot.world.SpawnedCount(PoolNames::kParticles, PoolNames::kDustBig), 1);
    shot.Touch(*shot.world.ground);
    // The time has to stay short of the end of the shrinking. A ball that has shrunk away turns
    // kinematic and loses its collider as well, and the last two checks could not tell that from a
    // landing.
    shot.world.Step(0.4f);  // and whatever physics adds while it drops, still shrinking
    EXPECT_EQ(shot.ball.Crack(), nullptr);
    EXPECT_EQ(shot.world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCrack), 0);
    EXPECT_EQ(shot.world.Scene().System<engine::Pools>().InstanceCount(PoolNames::kParticles,
                                                                       PoolNames::kDust),
              0);
    EXPECT_FALSE(Body(shot.ball).IsKinematic());
    EXPECT_TRUE(shot.ball.GetComponent<engine::SphereCollider>()->IsEnabled());
}

TEST(ProjectileTest, SecondBrickContactTriggersNothingMore) {
    BrickShot shot;
    // Stands 4 m behind the first brick, so the ball has not reached it when Touch reports the
    // contact.
    game::Brick& other = shot.world.AddHeldBrick({0.0f, 1.0f, 6.0f});
    ASSERT_TRUE(shot.Struck());
    const glm::vec3 velocity = Body(shot.ball).Velocity();
    shot.Touch(other.gameObject());
    EXPECT_FALSE(other.AlreadyHit());
    // No step runs between the two readings, so the velocity must be exactly equal; a second
    // slowdown would show at once.
    EXPECT_EQ(Body(shot.ball).Velocity(), velocity) << "not slowed again";
    EXPECT_EQ(shot.world.Scene().System<engine::Pools>().InstanceCount(PoolNames::kParticles,
                                                                       PoolNames::kDustBig),
              1);
    EXPECT_TRUE(shot.ball.HitBrick());
}

TEST(ProjectileTest, StruckBallSlowsShrinksAndSettlesItsStructure) {
    FiringWorld world;
    game::Structure& wall = world.AddWall(2.0f, 3, 2, game::Constants::Direction::minusZ);
    Projectile& ball = world.LaunchBall({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0f);
    ASSERT_GT(world.StepUntil([&] { return ball.HitBrick(); }, 1.0f), 0.0f);
    EXPECT_LT(glm::length(Body(ball).Velocity()), 3.0f);
    int settling = 0;
    int knockedOut = 0;
    for (Transform* child : wall.transform().Children()) {
        auto* brick = child->gameObject().GetComponent<game::Brick>();
        const auto* force = child->gameObject().GetComponent<engine::ConstantForce>();
        // The two counts exclude each other, so their sum reaches 3 x 2 = 6 only if each brick is
        // either knocked out or pressed down by the force of -40.
        knockedOut += brick->AlreadyHit();
        settling += !brick->AlreadyHit() && force->force == glm::vec3(0.0f, -40.0f, 0.0f);
    }
    EXPECT_GT(knockedOut, 0);
    EXPECT_EQ(settling + knockedOut, 6) << "every standing brick of the wall is pressed down";
    world.Step(0.6f);
    EXPECT_EQ(ball.transform().LocalScale(), glm::vec3(0.0f));
    // Shrunk away, it stops where it is instead of falling for the rest of the level.
    EXPECT_TRUE(Body(ball).IsKinematic());
    EXPECT_FALSE(ball.GetComponent<engine::SphereCollider>()->IsEnabled());
    const glm::vec3 spentAt = ball.transform().Position();
    world.Step(1.0f);
    EXPECT_EQ(ball.transform().Position(), spentAt);
}

TEST(ProjectileTest, DestroyReturnsTheDecalOnlyOfALandedBall) {
    FiringWorld world;
    engine::LogCapture log;
    // Starts 20 m up and climbs, so it is still in the air, without a decal, when the other ball
    // has landed.
    Projectile& flying = world.LaunchBall({0.0f, 20.0f, 0.0f}, {0.0f, 1.0f, 0.1f}, 5.0f);
    Projectile& landing = world.LaunchBall({3.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 1.0f}, 3.0f);
    ASSERT_GT(world.StepUntil([&] { return landing.Crack() != nullptr; }, 2.0f), 0.0f);
    EXPECT_EQ(flying.Crack(), nullptr);

    world.Scene().Destroy(flying.gameObject());
    world.Scene().Destroy(landing.gameObject());
    // The step lets both destructions take effect before the pool is counted. The decal must come
    // back parked, not vanish with its ball.
    world.Step(FiringWorld::kStep);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kGeneric, PoolNames::kCrack), 0);
    EXPECT_EQ(world.ParkedCount(PoolNames::kGeneric, PoolNames::kCrack), 1);
    EXPECT_EQ(log.Count("despawn ignored"), 0);
}

TEST(ExploderTest, BlastHitsEveryBrickBrushedAlongTheFlight) {
    FiringWorld world;
    game::Brick& brushed = world.AddHeldBrick({1.0f, 1.0f, 2.0f});  // beside the path
    // Set lower than the muzzle because the ball falls: 5 m at 20 m/s take 0.25 s, a drop of about
    // 0.3 m.
    game::Brick& struck = world.AddHeldBrick({0.0f, 0.7f, 5.0f});   // in the path
    game::Brick& far = world.AddHeldBrick({4.0f, 1.0f, 2.0f});      // out of reach
    // A 3 m blast volume around a ball 0.4 m across.
    Projectile& ball =
        world.LaunchBall({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, 1.0f, glm::vec3(15.0f));
    // Looked up before the flight, because the blast moves the exploder from the ball to the level
    // and a search under the ball would then miss it.
    game::Exploder& exploder = *ball.GetComponentInChildren<game::Exploder>();
    ASSERT_GT(world.StepUntil([&] { return ball.HitBrick(); }, 1.0f), 0.0f);

    EXPECT_TRUE(exploder.exploded);
    EXPECT_TRUE(brushed.AlreadyHit()) << "left behind 3 m before the impact, still hit";
    EXPECT_TRUE(struck.AlreadyHit());
    EXPECT_FALSE(far.AlreadyHit());
    ASSERT_EQ(exploder.Bricks().size(), 2u);
    // The brushed brick comes first because the volume met it first. At the impact it is beyond
    // the 1.5 m reach, so it is hit only because it was remembered.
    EXPECT_EQ(&exploder.Bricks()[0]->gameObject(), &brushed.gameObject());
    EXPECT_FALSE(exploder.gameObject().ActiveSelf());
    EXPECT_EQ(exploder.transform().Parent(), &world.level->transform()) << "off the ball";

    exploder.Reset();
    EXPECT_FALSE(exploder.exploded);
    EXPECT_TRUE(exploder.Bricks().empty());
}

}  // namespace
}  // namespace firing_test
