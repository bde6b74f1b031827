/*
 * Steps a scene frame by frame and compares what a probe recorded with times worked out from the
 * frame length. The tests build their own Scene, create tweens through Probe::TweenValue and then
 * tick, and the getter, setter and callback leave counts and frame numbers behind. Spawner creates
 * tweens from inside a running frame instead, which pins the rule that a new tween waits for the
 * next frame before it moves.
 */
#include <gtest/gtest.h>

#include "TweenProbe.h"
#include "support/TestScene.h"

namespace {

using engine::Ease;
using engine::Scene;
using engine::Tween;
using engine::Tweens;
using testing_support::StepFrames;
using tween_test::MakeProbe;
using tween_test::Probe;

struct TimingCase {
    float delay;
    float duration;
    float dt;
    int framesBefore;  // frames stepped before the tween is created
};

// TEST_P cases are registered under the instantiation's prefix, as Cases/TweenTiming, so the plain
// TEST functions below can share the name without mixing fixtures in one suite.
class TweenTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(TweenTiming, CompletesInTheFirstFrameAtOrPastCreationPlusDelayPlusDuration) {
    const TimingCase c = GetParam();
    Scene scene;
    Probe& p = MakeProbe(scene);
    StepFrames(scene, c.framesBefore, c.dt);
    const double created = scene.Time().time;
    // The sum runs in double because created is one. In the last case the tween is created at
    // about 0.067 s and is due at about 0.077 s, so the very next frame, at 0.1 s, must finish it.
    const double due = created + c.delay + c.duration;
    Tween tween = p.TweenValue(1.0f, c.duration).SetDelay(c.delay).OnComplete(p, &Probe::Done);

    double previous = created;
    while (tween.IsActive()) {
        ASSERT_EQ(p.completions, 0);
        // previous lags the clock by one frame here, so a tween that stays active past its due
        // time stops the test instead of looping for ever.
        ASSERT_LT(previous, due) << "should have completed already";
        previous = scene.Time().time;
        scene.Tick(c.dt);
    }
    EXPECT_GE(scene.Time().time, due);
    // After the loop, previous is the time before the last tick. With the check above it brackets
    // the due time, which proves that no earlier frame could have completed the tween.
    EXPECT_LT(previous, due);
    EXPECT_EQ(p.value, 1.0f) << "the last value set is exactly the end value";
    EXPECT_EQ(p.writes.back(), 1.0f);
    EXPECT_EQ(p.completions, 1);
    EXPECT_EQ(p.writeFrames.back(), scene.Time().frameCount);

    StepFrames(scene, 5, c.dt);
    EXPECT_EQ(p.completions, 1) << "the callback runs once";
    EXPECT_EQ(scene.System<Tweens>().ActiveCount(), 0);
}

// Most cases step some frames first so that creation is not at time 0, and the last one has a
// duration shorter than a frame.
INSTANTIATE_TEST_SUITE_P(Cases, TweenTiming,
                         testing::Values(TimingCase{0.0f, 0.5f, 1.0f / 30.0f, 0},
                                         TimingCase{0.0f, 0.5f, 1.0f / 60.0f, 7},
                                         TimingCase{0.3f, 1.1f, 1.0f / 30.0f, 13},
                                         TimingCase{0.25f, 0.75f, 0.1f, 3},
                                         TimingCase{0.0f, 0.01f, 1.0f / 30.0f, 2}));

TEST(TweenTiming, ReadsTheStartValueWhenTheDelayHasElapsed) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    // Linear keeps the expected value simple: 4 + 6 * 0.1 = 4.6. The default OutQuad would give 4
    // + 6 * 0.19 = 5.14.
    p.TweenValue(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    StepFrames(scene, 3, 0.1f);  // t = 0.3: still waiting
    EXPECT_EQ(p.reads, 0);
    EXPECT_TRUE(p.writes.empty());
    p.value = 4.0f;              // moved by someone else during the delay
    StepFrames(scene, 3, 0.1f);  // t = 0.6: started at t = 0.5, 0.1 s into the pass
    EXPECT_EQ(p.reads, 1);
    ASSERT_FALSE(p.writes.empty());
    EXPECT_EQ(p.writeFrames.front(), 5) << "first frame whose time reaches the delay";
    EXPECT_NEAR(p.value, 4.0f + 6.0f * 0.1f, 1e-4f);
    // The pass ends at 0.5 + 1.0 = 1.5 s and these ten frames reach 1.6 s.
    StepFrames(scene, 10, 0.1f);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.reads, 1) << "the start value is read once";
}

// Creates tweens from its own hooks, so the test can check the frame they first move in.
class Spawner : public engine::Component {
    COMPONENT_TYPE(Spawner)
public:
    // The test must set the three probes before createFrame comes, as the hooks use them without a
    // null check.
    Probe* fromUpdate = nullptr;
    Probe* fromLateUpdate = nullptr;
    Probe* fromCallback = nullptr;
    int64_t createFrame = 2;

    void Update() override {
        if (scene().Time().frameCount != createFrame)
            return;
        fromUpdate->TweenValue(1.0f, 0.0f);  // zero duration: done at its first advance
        // The value goes from 0 to 0, but the setter still records the frame, so the first write
        // can be told from the one made by the nested tween.
        fromCallback->TweenValue(0.0f, 0.0f).OnComplete([this] {
            fromCallback->TweenValue(2.0f, 0.0f);
        });
    }
    void LateUpdate() override {
        if (scene().Time().frameCount == createFrame)
            fromLateUpdate->TweenValue(1.0f, 1.0f);
    }
};

TEST(TweenTiming, ATweenCreatedInAnyPhaseFirstAdvancesInTheNextFrame) {
    Scene scene;
    auto* s = scene.CreateObject("Spawner").AddComponent<Spawner>();
    s->fromUpdate = &MakeProbe(scene, "A");
    s->fromLateUpdate = &MakeProbe(scene, "B");
    s->fromCallback = &MakeProbe(scene, "C");
    StepFrames(scene, 2, 0.1f);
    EXPECT_TRUE(s->fromUpdate->writes.empty());
    EXPECT_TRUE(s->fromLateUpdate->writes.empty());
    StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(s->fromUpdate->writeFrames, (std::vector<int64_t>{3}));
    EXPECT_EQ(s->fromUpdate->value, 1.0f);
    EXPECT_EQ(s->fromLateUpdate->writeFrames, (std::vector<int64_t>{3}));
    // OutQuad gives 1 - (1 - 0.1)^2 = 0.19.
    EXPECT_NEAR(s->fromLateUpdate->value, 1.0f - 0.9f * 0.9f, 1e-4f) << "OutQuad at 0.1 s of 1 s";
    // The callback's tween was created in frame 3's tween phase: it moves in frame 4.
    EXPECT_EQ(s->fromCallback->writeFrames, (std::vector<int64_t>{3}));
    StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(s->fromCallback->writeFrames, (std::vector<int64_t>{3, 4}));
    EXPECT_EQ(s->fromCallback->value, 2.0f);
}

TEST(TweenTiming, ZeroOrNegativeDurationCompletesAtTheFirstAdvanceWithTheEndValue) {
    for (float duration : {0.0f, -1.0f}) {
        // Even -1, which would otherwise repeat without end, must finish after a single write when
        // there is no duration.
        for (int loops : {1, 2, -1}) {
            SCOPED_TRACE(testing::Message() << "duration " << duration << " loops " << loops);
            Scene scene;
            Probe& p = MakeProbe(scene);
            p.value = 3.0f;
            p.TweenValue(7.0f, duration).SetLoops(loops).OnComplete(p, &Probe::Done);
            StepFrames(scene, 1);
            EXPECT_EQ(p.writes, (std::vector<float>{7.0f}));
            EXPECT_EQ(p.completions, 1);
        }
    }
}

TEST(TweenTiming, UnscaledTweensRunWhileGameTimeIsFrozen) {
    Scene scene;
    Probe& scaled = MakeProbe(scene, "Scaled");
    Probe& unscaled = MakeProbe(scene, "Unscaled");
    scaled.TweenValue(1.0f, 0.5f).OnComplete(scaled, &Probe::Done);
    // Due after 0.2 + 0.5 = 0.7 s of real time, which the 22 frames below just pass.
    unscaled.TweenValue(1.0f, 0.5f)
        .SetUpdate(true)
        .SetDelay(0.2f)
        .OnComplete(unscaled, &Probe::Done);
    scene.Time().timeScale = 0.0f;
    StepFrames(scene, 22);  // 0.73 s of real time
    EXPECT_EQ(unscaled.completions, 1);
    EXPECT_EQ(unscaled.value, 1.0f);
    EXPECT_EQ(scaled.completions, 0);
    EXPECT_EQ(scaled.value, 0.0f);
    scene.Time().timeScale = 2.0f;
    // At double speed 8 frames of 1/30 s count as 0.53 s, enough for the 0.5 s tween that stood
    // still until now.
    StepFrames(scene, 8);  // 0.53 s of game time
    EXPECT_EQ(scaled.completions, 1);
}

}  // namespace
