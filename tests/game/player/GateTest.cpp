// Gates: titles, bobbing and sliding, partners, using up, and what passing one does to the
// vehicle's cannon.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TrackWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplineComputer.h"
#include "game/camera/CameraController.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "support/GameTestAccess.h"

namespace track_test {
namespace {

using game::Constants;
using game::GameTestAccess;
using GateType = game::Constants::GateType;
using Direction = game::Constants::Direction;

// Partners are found 0.25 s after the level's creation.
constexpr float kAfterReferences = 0.3f;

// Looks the title up by position: the gate's seventh child must carry the TextMesh. The pointers
// are dereferenced unchecked, so reordering the gate's children breaks the tests here rather than
// the gate.
engine::TextMesh& Title(game::Gate& gate) {
    return *gate.transform().GetChild(6)->gameObject().GetComponent<engine::TextMesh>();
}
// The first child is the text that bobs. Like the title it is found by index, so it depends on the
// same child order.
engine::Transform& Description(game::Gate& gate) {
    return *gate.transform().GetChild(0);
}
// Takes the first particle system found under the gate, which the pair test uses to see whether
// the gate still looks usable.
engine::ParticleSystem& Motes(game::Gate& gate) {
    return *gate.GetComponentInChildren<engine::ParticleSystem>();
}

// A gain and a lose gate of the same stat share one title, so the text alone does not tell them
// apart.
TEST(GateTest, TitleNamesTheStatTheGateChanges) {
    const std::pair<GateType, const char*> cases[] = {
        {GateType::GainFireRate, "SPEED"}, {GateType::LoseFireRate, "SPEED"},
        {GateType::GainPower, "POWER"},    {GateType::LosePower, "POWER"},
        {GateType::GainRange, "RANGE"},    {GateType::LoseRange, "RANGE"},
    };
    TrackWorld world;
    std::vector<game::Gate*> gates;
    // The gates stand 20 units apart along the track (x = 10, 30, up to 110), far outside the
    // partner window, so no gate affects another.
    for (size_t i = 0; i < std::size(cases); ++i)
        gates.push_back(&world.AddGate({10.0f + 20.0f * i, 0.0f, 0.0f}, cases[i].first));
    world.Start();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Title(*gates[i]).text, cases[i].second) << i;
}

// The world is started first, and the exception is expected out of AddGate itself: a bad value
// must fail when the gate is made, not later when it is passed or starts to slide.
TEST(GateTest, KindsOutsideTheirValuesAreRejectedAtCreation) {
    TrackWorld world;
    world.Start();
    EXPECT_THROW(world.AddGate({10.0f, 0.0f, 0.0f}, static_cast<GateType>(6)), std::out_of_range);
    EXPECT_THROW(world.AddGate({30.0f, 0.0f, 0.0f}, GateType::GainPower,
                               [](game::Gate& g) {
                                   // The direction is set on a gate that also moves, with a valid
                                   // type, so the direction is the only value that can cause the
                                   // throw.
                                   g.moving = true;
                                   g.moveD = static_cast<Direction>(4);
                               }),
                 std::out_of_range);
}

struct PartnerCase {
    const char* name;
    glm::vec3 other;  // the second gate; the first stands at (10, 0, 0)
    bool partners;
};

// The track runs along +X: along it is x, across it z.
class GatePartnerTest : public ::testing::TestWithParam<PartnerCase> {};

// The link is checked from both gates, because each one does its own search. The step of 0.3 s
// takes the world past the search at 0.25 s; before that both links would still be empty.
TEST_P(GatePartnerTest, PartnersStandWithinEightAcrossTheTrackAndFourTenthsAlongIt) {
    TrackWorld world;
    game::Gate& a = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    game::Gate& b = world.AddGate(GetParam().other, GateType::GainRange);
    world.Start();
    world.Step(kAfterReferences);
    EXPECT_EQ(a.nearbyGate.Get(), GetParam().partners ? &b : nullptr);
    EXPECT_EQ(b.nearbyGate.Get(), GetParam().partners ? &a : nullptr);
}

// The offsets are measured from (10, 0, 0). JustInside is 0.39 along and 7.9 across, and
// BehindJustInside is the same with both signs turned, so the window reaches both ways.
// EightApartAcross shows that the bound across is exclusive: exactly 8 is already too far.
// JustOutsideAlong fails on 0.41 along, although it is 0 across.
INSTANTIATE_TEST_SUITE_P(
    Windows, GatePartnerTest,
    ::testing::Values(PartnerCase{"SideBySide", {10.0f, 0.0f, 2.0f}, true},
                      PartnerCase{"JustInside", {10.39f, 0.0f, 7.9f}, true},
                      PartnerCase{"BehindJustInside", {9.61f, 0.0f, -7.9f}, true},
                      PartnerCase{"EightApartAcross", {10.0f, 0.0f, 8.0f}, false},
                      PartnerCase{"JustOutsideAlong", {10.41f, 0.0f, 0.0f}, false},
                      PartnerCase{"OneBehindTheOther", {17.0f, 0.0f, 0.0f}, false},
                      PartnerCase{"HeightDoesNotCount", {10.0f, 5.0f, 0.0f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The window turns with the track: on a diagonal stretch two gates side by side across it
// are partners, and a gate a few metres further along it is not.
TEST(GateTest, ThePartnerWindowFollowsTheTracksHeading) {
    TrackWorld world;
    // From the origin on the track runs at 45 degrees between +X and +Z, so a window fixed to the
    // world axes would give other results than one turned with the track.
    world.level->mainSpline->SetPoints(std::vector<glm::vec3>{
        {-7.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f}, {40.0f, 0.0f, 40.0f}});
    const glm::vec3 across = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    const glm::vec3 along = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    game::Gate& a = world.AddGate({10.0f, 0.0f, 10.0f}, GateType::GainPower);
    // Two units across is about (1.41, 0, -1.41) in world axes. Measured along world x, 1.41 would
    // exceed the 0.4 limit; measured along the track's heading the offset is 0, so the two are
    // partners.
    game::Gate& beside =
        world.AddGate(glm::vec3(10.0f, 0.0f, 10.0f) + 2.0f * across, GateType::LoseFireRate);
    // Three units along the heading is beyond 0.4 for both other gates, so this one stays alone.
    game::Gate& ahead =
        world.AddGate(glm::vec3(10.0f, 0.0f, 10.0f) + 3.0f * along, GateType::GainRange);
    world.Start();
    world.Step(kAfterReferences);
    EXPECT_EQ(a.nearbyGate.Get(), &beside);
    EXPECT_EQ(beside.nearbyGate.Get(), &a);
    EXPECT_EQ(ahead.nearbyGate.Get(), nullptr);
}

// All three gates lie within 8 of each other across the track. The first picks the third although
// the second is nearer, so distance does not decide. The links need not be mutual: the first
// points to the third, while the third points to the second, the last candidate other than itself.
TEST(GateTest, OfSeveralCandidatesTheLastInTheLevelListWins) {
    TrackWorld world;
    game::Gate& a = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    game::Gate& b = world.AddGate({10.0f, 0.0f, 2.0f}, GateType::GainPower);
    game::Gate& c = world.AddGate({10.0f, 0.0f, 4.0f}, GateType::GainPower);
    world.Start();
    world.Step(kAfterReferences);
    EXPECT_EQ(a.nearbyGate.Get(), &c);
    EXPECT_EQ(b.nearbyGate.Get(), &c);
    EXPECT_EQ(c.nearbyGate.Get(), &b);
}

// Passing either gate of a pair hides it and switches the other off (collider and motes),
// whatever their order in the level's list; the other stays in view.
class GatePairPassTest : public ::testing::TestWithParam<bool> {};

TEST_P(GatePairPassTest, PassingOneSwitchesThePartnerOff) {
    TrackWorld world;
    game::Gate& first = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    // The gates are 0.1 apart along the track and 2 across, well inside the window, so they are
    // partners.
    game::Gate& second = world.AddGate({10.1f, 0.0f, 2.0f}, GateType::GainRange);
    game::Player& player = world.Start();
    world.Step(kAfterReferences);
    game::Gate& passed = GetParam() ? first : second;
    game::Gate& other = GetParam() ? second : first;
    // Without this check the last expectation would also pass for motes that had never been
    // emitting.
    ASSERT_TRUE(Motes(other).IsEmitting());

    player.GatePass(&passed);
    EXPECT_FALSE(passed.gameObject().ActiveSelf());
    EXPECT_TRUE(other.IsDisabled());
    EXPECT_TRUE(other.gameObject().ActiveSelf());
    EXPECT_FALSE(other.GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_FALSE(Motes(other).IsEmitting());
}

// The parameter says which gate is passed: true is the one added first, false the one added
// second.
INSTANTIATE_TEST_SUITE_P(Orders, GatePairPassTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "First" : "Second"; });

// With no partner to switch off, the pass must not fall back on another gate. The far gate is 20
// units along, outside the window, and has to keep its collider and stay usable.
TEST(GateTest, AGateWithoutAPartnerOnlyHidesItself) {
    TrackWorld world;
    game::Gate& lone = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    game::Gate& far = world.AddGate({30.0f, 0.0f, 0.0f}, GateType::GainPower);
    game::Player& player = world.Start();
    world.Step(kAfterReferences);
    EXPECT_EQ(lone.nearbyGate.Get(), nullptr);

    player.GatePass(&lone);
    EXPECT_FALSE(lone.gameObject().ActiveSelf());
    EXPECT_FALSE(lone.GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_FALSE(far.IsDisabled());
    EXPECT_TRUE(far.GetComponent<engine::Collider>()->IsEnabled());
}

// The first call uses the gate up but leaves its object in view. The second, with the other
// argument, must find the gate already used up and do nothing, otherwise the object would be
// hidden after all.
TEST(GateTest, DeactivatingAUsedUpGateChangesNothing) {
    TrackWorld world;
    game::Gate& gate = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    world.Start();
    gate.Deactivate(false);
    EXPECT_TRUE(gate.IsDisabled());
    EXPECT_TRUE(gate.gameObject().ActiveSelf());
    gate.Deactivate(true);
    EXPECT_TRUE(gate.gameObject().ActiveSelf());
}

// Each pair of gates undoes itself: rates and forces within float precision, steps exactly,
// and the cannon model of the pair shown again.
struct RoundTripCase {
    const char* name;
    GateType gain;
    GateType lose;
    float fireSpeedFactor;  // after the gain gate
    float forceFactor;
    int power;
    int range;
};

class GateRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GateRoundTripTest, GainThenLoseRestoresTheCannon) {
    const RoundTripCase& c = GetParam();
    TrackWorld world;
    // The two gates are 20 units apart along the track, so they are no partners and passing the
    // first cannot use up the second.
    game::Gate& gain = world.AddGate({10.0f, 0.0f, 0.0f}, c.gain);
    game::Gate& lose = world.AddGate({30.0f, 0.0f, 0.0f}, c.lose);
    game::Player& player = world.Start();
    const float fireSpeed = player.fireSpeed;
    const float force = world.vehicle.launcher->force;

    player.GatePass(&gain);
    // The factors apply to the values read after the start, so the test does not depend on the
    // vehicle's own numbers. Fire speed is the length of a fire cycle: a gain makes it smaller,
    // for example 0.6 s becomes 0.4 s.
    EXPECT_FLOAT_EQ(player.fireSpeed, fireSpeed * c.fireSpeedFactor);
    EXPECT_FLOAT_EQ(world.vehicle.launcher->force, force * c.forceFactor);
    EXPECT_EQ(GameTestAccess::PowerIndex(player), c.power);
    EXPECT_EQ(GameTestAccess::RangeIndex(player), c.range);
    EXPECT_TRUE(world.vehicle.powerUpParticle->IsPlaying());
    EXPECT_FALSE(world.vehicle.powerDownParticle->IsPlaying());

    player.GatePass(&lose);
    // Dividing by 1.5 and multiplying again can leave a rounding error in a float, hence the
    // tolerance. The step indices are integers and must return to exactly 0.
    EXPECT_NEAR(player.fireSpeed, fireSpeed, 1e-6f);
    EXPECT_NEAR(world.vehicle.launcher->force, force, 1e-5f);
    EXPECT_EQ(GameTestAccess::PowerIndex(player), 0);
    EXPECT_EQ(GameTestAccess::RangeIndex(player), 0);
    EXPECT_EQ(GameTestAccess::CannonIndex(player), 0);
    EXPECT_TRUE(world.vehicle.cannon->gameObject().ActiveSelf());
    EXPECT_TRUE(world.vehicle.powerDownParticle->IsPlaying());
}

// Each pair changes its own stat and leaves the others alone: fire rate scales only the cycle,
// range scales the force by 1.5 and moves the range index by one, and power moves only the power
// index.
INSTANTIATE_TEST_SUITE_P(Pairs, GateRoundTripTest,
                         ::testing::Values(RoundTripCase{"FireRate", GateType::GainFireRate,
                                                         GateType::LoseFireRate, 1 / 1.5f, 1, 0, 0},
                                           RoundTripCase{"Range", GateType::GainRange,
                                                         GateType::LoseRange, 1, 1.5f, 0, 1},
                                           RoundTripCase{"Power", GateType::GainPower,
                                                         GateType::LosePower, 1, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GateTest, AStandingGateBobsItsDescriptionAndLeansItsTextsLikeTheCamera) {
    TrackWorld world;
    game::Gate& gate = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    world.Start();
    const glm::vec3 home = gate.transform().LocalPosition();
    const float restY = Description(gate).LocalPosition().y;

    world.Step(1.1f);  // up to 0.74 in 1.1 s...
    EXPECT_NEAR(Description(gate).LocalPosition().y, 0.74f, 0.01f);
    world.Step(1.1f);  // ...and back
    EXPECT_NEAR(Description(gate).LocalPosition().y, restY, 0.01f);
    // A gate that is not marked as moving must stay exactly where it was placed; only its
    // description moves.
    EXPECT_EQ(gate.transform().LocalPosition(), home);

    const float cameraX = world.camera->mainCam()->transform().LocalEulerAngles().x;
    for (engine::Transform* text : {&Description(gate), &Title(gate).transform()}) {
        const glm::vec3 lean = text->LocalEulerAngles();
        // Angles are compared through DeltaAngle because they wrap: 359.99 and 0 degrees differ by
        // 0.01, not by almost a full turn.
        EXPECT_NEAR(engine::DeltaAngle(lean.x, cameraX), 0.0f, 0.01f);
        EXPECT_NEAR(engine::DeltaAngle(lean.y, 0.0f), 0.0f, 0.01f);
        EXPECT_NEAR(engine::DeltaAngle(lean.z, 0.0f), 0.0f, 0.01f);
    }
}

// A gate's texts fade out as the camera closes in (from 7 units to 4.5), from the alpha the
// designer gave them, so a label the camera passes through does not fill the screen's edge.
TEST(GateTest, TextsFadeAsTheCameraComesClose) {
    TrackWorld world;
    game::Gate& gate = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    // Set before the start, so that the gate takes 0.8 as its full alpha. A fade that assumed 1.0
    // would fail the far cases.
    Title(gate).color.w = 0.8f;
    world.Start();
    engine::Transform& eye = world.camera->mainCam()->transform();
    const struct {
        float distance;
        // The fade is linear between the two distances: at 5.75 it is (5.75 - 4.5) / (7 - 4.5) =
        // 0.5, and half of 0.8 is 0.4. Beyond either end it is held at 0.8 or 0.
        float alpha;
    } cases[] = {{12.0f, 0.8f}, {7.0f, 0.8f}, {5.75f, 0.4f}, {4.5f, 0.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The camera is placed behind the title on the track, at the distance of the case, and one
        // step then lets the gate work out its alpha again.
        eye.SetPosition(Title(gate).transform().Position() - glm::vec3(c.distance, 0.0f, 0.0f));
        world.Step(TrackWorld::kStep);
        EXPECT_NEAR(Title(gate).color.w, c.alpha, 1e-4f);
    }
}

struct SlideCase {
    Direction direction;
    glm::vec3 move;  // local offset reached after one slide of 2 units
};

class GateSlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(GateSlideTest, AMovingGateSlidesAndStopsWhenItsObjectIsDisabled) {
    TrackWorld world;
    game::Gate& gate =
        world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower, [this](game::Gate& g) {
            g.moving = true;
            g.moveD = GetParam().direction;
            // The distance and the time hold for one way: after 1 s the gate is 2 units out, and
            // then it turns back.
            g.moveA = 2.0f;
            g.moveDuration = 1.0f;
        });
    world.Start();
    const glm::vec3 home = gate.transform().LocalPosition();

    world.Step(1.0f);
    const glm::vec3 out = gate.transform().LocalPosition();
    EXPECT_NEAR(glm::length(out - (home + GetParam().move)), 0.0f, 1e-3f);

    world.Step(0.5f);  // on its way back
    gate.gameObject().SetActive(false);
    const glm::vec3 stopped = gate.transform().LocalPosition();
    // Being clearly away from the far end proves that the gate was in mid-slide when its object
    // was disabled, so standing still afterwards means the slide was really stopped.
    EXPECT_GT(glm::length(stopped - out), 0.1f);
    world.Step(1.0f);
    // Compared exactly, since a slide still running on the inactive object would move it within
    // this second.
    EXPECT_EQ(gate.transform().LocalPosition(), stopped);
}

// The expected offsets are in local space and match the slide of 2 units set in the test, one case
// for each direction and sign.
INSTANTIATE_TEST_SUITE_P(Directions, GateSlideTest,
                         ::testing::Values(SlideCase{Direction::plusX, {2.0f, 0.0f, 0.0f}},
                                           SlideCase{Direction::minusX, {-2.0f, 0.0f, 0.0f}},
                                           SlideCase{Direction::plusZ, {0.0f, 0.0f, 2.0f}},
                                           SlideCase{Direction::minusZ, {0.0f, 0.0f, -2.0f}}));

TEST(GateTest, DisableFlattensTheGateOnce) {
    TrackWorld world;
    game::Gate& gate = world.AddGate({10.0f, 0.0f, 0.0f}, GateType::GainPower);
    world.Start();
    gate.Disable();
    // The flag and the collider change within the call, before any time passes, so the gate cannot
    // be hit while it is still flattening.
    EXPECT_TRUE(gate.IsDisabled());
    EXPECT_FALSE(gate.GetComponent<engine::Collider>()->IsEnabled());
    world.Step(0.3f);
    // The flattening takes time and is over after 0.3 s. The length of the difference covers all
    // three axes at once: y ends at 0, while x and z keep a width.
    EXPECT_NEAR(glm::length(gate.transform().LocalScale() - glm::vec3(2.02f, 0.0f, 2.0f)), 0.0f,
                1e-5f);
}

}  // namespace
}  // namespace track_test
