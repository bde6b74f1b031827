/*
 * Checks how repeated tweens behave: restarting or turning back after each pass, ending on the
 * right value, and being killed on the way. A helper runs one tween from 2 to 12 and returns the
 * recorded writes, one for each frame until completion, so an index stands for a time. The kill
 * tests step the scene themselves, because they act between frames.
 */
#include <gtest/gtest.h>

#include "TweenProbe.h"
#include "engine/tween/Ease.h"
#include "support/TestScene.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Scene;
using engine::Tween;
using testing_support::StepFrames;
using tween_test::MakeProbe;
using tween_test::Probe;

// Runs a 1 s tween from 2 to 12 at 10 frames a second and returns the values it set.
std::vector<float> RunLoops(int loops, LoopType type, Ease ease, int frames, int* completions) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    // The tween takes its start from the probe's value, so this makes the range 2 to 12.
    p.value = 2.0f;
    p.TweenValue(12.0f, 1.0f).SetLoops(loops, type).SetEase(ease).OnComplete(p, &Probe::Done);
    StepFrames(scene, frames, 0.1f);
    *completions = p.completions;
    return p.writes;
}

TEST(TweenLoops, YoyoComesBackTheWayItWentAndEvenPassesEndOnTheStart) {
    int completions = 0;
    std::vector<float> v = RunLoops(2, LoopType::Yoyo, Ease::OutQuad, 25, &completions);
    // Guards the indexing below, which reaches v[17].
    ASSERT_GE(v.size(), 20u);
    EXPECT_EQ(completions, 1);
    // v[k] is the value at (k + 1) * 0.1 s; the way back mirrors the way there.
    for (int j = 1; j <= 8; ++j)
        EXPECT_NEAR(v[9 + j], v[9 - j], 1e-3f) << "j = " << j;
    EXPECT_NEAR(v[9], 12.0f, 1e-3f);
    EXPECT_EQ(v.back(), 2.0f) << "two yoyo passes end exactly on the start";
    EXPECT_EQ(v.size(), 20u) << "no write after completion";

    // Three passes go 2 to 12, 12 to 2 and 2 to 12 again.
    v = RunLoops(3, LoopType::Yoyo, Ease::Linear, 35, &completions);
    EXPECT_EQ(v.back(), 12.0f) << "an odd count ends on the end value";
}

TEST(TweenLoops, RestartJumpsBackToTheStartEachPass) {
    int completions = 0;
    std::vector<float> v = RunLoops(3, LoopType::Restart, Ease::InQuad, 40, &completions);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(completions, 1);
    // k stops at 8 because the tenth frame falls on the end of a pass, where the value may show
    // either side of the jump.
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(v[10 + k], v[k], 1e-3f) << "pass 2 repeats pass 1";
        EXPECT_NEAR(v[20 + k], v[k], 1e-3f) << "pass 3 repeats pass 1";
    }
    // 0.1 s into the second pass InQuad gives 0.01, so the value is 2 + 10 * 0.01 = 2.1.
    EXPECT_LT(v[10], 3.0f) << "just after the wrap the value is back near the start";
    EXPECT_EQ(v.back(), 12.0f);
}

TEST(TweenLoops, EndlessLoopsNeverComplete) {
    int completions = 0;
    std::vector<float> v = RunLoops(-1, LoopType::Yoyo, Ease::Linear, 1000, &completions);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(v.size(), 1000u);
    EXPECT_NEAR(v[999], 2.0f, 1e-3f) << "100 s in: the end of an even pass";
    // v[994] is at 99.5 s, half way through a pass going back from 12 to 2.
    EXPECT_NEAR(v[994], 7.0f, 1e-3f);
}

struct KillCase {
    int loops;
    LoopType type;
    float expected;  // the value the whole loop set ends on
};

TEST(TweenLoops, KillCompleteSetsTheFinalValueOfTheLoopSetAndRunsTheCallback) {
    // An even number of yoyo passes ends on the start, an odd one on the end value. An endless
    // loop has no last pass and is expected to finish on the end value.
    const KillCase cases[] = {
        {1, LoopType::Restart, 12.0f}, {4, LoopType::Restart, 12.0f}, {2, LoopType::Yoyo, 2.0f},
        {3, LoopType::Yoyo, 12.0f},    {-1, LoopType::Yoyo, 12.0f},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops);
        Scene scene;
        Probe& p = MakeProbe(scene);
        p.value = 2.0f;
        Tween t = p.TweenValue(12.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete(p, &Probe::Done);
        // After 1.3 s the single pass has already completed, so killing it must not run the
        // callback again. The other cases are in their second pass.
        StepFrames(scene, 13, 0.1f);
        t.Kill(true);
        EXPECT_EQ(p.value, c.expected);
        EXPECT_EQ(p.completions, 1);
        EXPECT_FALSE(t.IsActive());
        t.Kill(true);
        StepFrames(scene, 30, 0.1f);
        EXPECT_EQ(p.completions, 1);
        EXPECT_EQ(p.value, c.expected);
    }
}

TEST(TweenLoops, KillCompleteBeforeTheDelayEndsReadsTheStartThere) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tween t = p.TweenValue(12.0f, 1.0f).SetDelay(5.0f).SetLoops(2, LoopType::Yoyo);
    StepFrames(scene, 2, 0.1f);
    // Changed during the delay: the kill has to read 6 as the start, and two yoyo passes end
    // there, which leaves a single write of 6.
    p.value = 6.0f;
    t.Kill(true);
    EXPECT_EQ(p.reads, 1);
    EXPECT_EQ(p.writes, (std::vector<float>{6.0f}));
}

TEST(TweenLoops, KillWithoutCompleteLeavesTheValueAndSkipsTheCallback) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tween t = p.TweenValue(12.0f, 1.0f).OnComplete(p, &Probe::Done);
    StepFrames(scene, 3, 0.1f);
    // Taken 0.3 s in, so a kill that completed the tween would move the value on to 12.
    float midway = p.value;
    t.Kill();
    StepFrames(scene, 20, 0.1f);
    EXPECT_EQ(p.value, midway);
    EXPECT_EQ(p.completions, 0);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
