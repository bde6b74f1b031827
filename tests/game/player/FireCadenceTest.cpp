// The fire cycle's length (frames of 0.02 s): the wait for a frame boundary after a shot was due is
// carried into the next cycle only while fire goes on without a pause.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Time.h"
#include "game/player/FireCadence.h"

namespace {

constexpr float kFireSpeed = 0.5f;

engine::Time At(double time, int64_t frame) {
    engine::Time t;
    t.time = time;
    t.frameCount = frame;
    return t;
}

struct NextCycle {
    const char* name;
    int64_t releaseFrame;  // the first shot, due at 0.5 s, leaves in this frame
    int64_t nextFrame;     // the next recoil starts in this frame, at nextTime
    double nextTime;
    float expected;
};

class FireCadenceCycle : public ::testing::TestWithParam<NextCycle> {};

TEST_P(FireCadenceCycle, CarriesTheWaitOnlyIntoAnUnbrokenBurst) {
    const NextCycle c = GetParam();
    game::FireCadence cadence;
    ASSERT_TRUE(cadence.CanStart());
    EXPECT_FLOAT_EQ(cadence.StartCycle(At(0.0, 0), kFireSpeed), kFireSpeed);
    EXPECT_FALSE(cadence.CanStart());  // a recoil is under way
    cadence.Release(c.releaseFrame);
    EXPECT_TRUE(cadence.CanStart());
    EXPECT_NEAR(cadence.StartCycle(At(c.nextTime, c.nextFrame), kFireSpeed), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    FireCadence, FireCadenceCycle,
    ::testing::Values(
        // The next recoil starts the frame after the shot, 0.04 s after it was due: 0.46 s.
        NextCycle{"TheFrameAfterTheShot", 26, 27, 0.54, 0.46f},
        // One starting in the very frame of the shot carries the wait as well.
        NextCycle{"TheFrameOfTheShot", 26, 26, 0.52, 0.48f},
        // Fire paused (no brick in the path for a while): a full cycle again.
        NextCycle{"AfterAPause", 26, 40, 0.80, kFireSpeed},
        // A frame longer than a whole cycle is no wait to carry: a full cycle.
        NextCycle{"AfterAFrameLongerThanACycle", 26, 27, 1.10, kFireSpeed},
        // A shot due on a frame boundary: nothing to carry.
        NextCycle{"OnTime", 25, 25, 0.50, kFireSpeed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
