/*
 * Drives the frame pacer with made-up clock times in seconds, so nothing really sleeps. Each test
 * configures a rate and vsync, then calls BeginFrame for the time step and WaitAfterFrame for the
 * pause left.
 */
#include <gtest/gtest.h>

#include "FramePacer.h"

namespace {

using app::FramePacer;

TEST(FramePacer, PacesToTheTargetRateFromTheSchedule) {
    FramePacer pacer;
    pacer.Configure(30, 0);
    EXPECT_EQ(pacer.BeginFrame(10.0), 0.0);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.010), 1.0 / 30.0 - 0.010, 1e-9);
    // Woke 2 ms late: the next slot still counts from the schedule, not from the late start.
    EXPECT_NEAR(pacer.BeginFrame(10.0 + 1.0 / 30.0 + 0.002), 1.0 / 30.0 + 0.002, 1e-9);
    // The third slot is due at 10.0667, so 16.7 ms remain at 10.05.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.05), 10.0 + 2.0 / 30.0 - 10.05, 1e-9);
}

TEST(FramePacer, ALongFrameRestartsTheScheduleInsteadOfBursting) {
    FramePacer pacer;
    pacer.Configure(60, 0);
    pacer.BeginFrame(0.0);
    // Half a second is thirty slots at 60 fps; the step is capped and the next slot counts from
    // 0.5.
    EXPECT_NEAR(pacer.BeginFrame(0.5), FramePacer::kMaxDelta, 1e-12) << "the game never jumps far";
    EXPECT_NEAR(pacer.WaitAfterFrame(0.5), 1.0 / 60.0, 1e-9);
}

TEST(FramePacer, VsyncOrNoTargetMeansNoWait) {
    struct Case {
        int rate, vsync;
    } cases[] = {{30, 1}, {60, 2}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.Configure(c.rate, c.vsync);
        pacer.BeginFrame(1.0);
        EXPECT_EQ(pacer.WaitAfterFrame(1.001), 0.0) << c.rate << " fps, vsync " << c.vsync;
    }
}

}  // namespace
