/*
 * Checks how tweens end other than by running their course: through a destroyed or reused target,
 * a kill, or the end of the scene. It also checks that handles to finished tweens stay harmless
 * and that tween records are reused or grown as needed. Most tests watch a probe component that
 * records its value, writes and completions. The order within a frame matters: tweens run before
 * destroyed objects are freed, and a tween made by a callback waits for the next frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenProbe.h"
#include "engine/core/Log.h"
#include "support/TestScene.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Scene;
using engine::Tween;
using engine::Tweens;
using testing_support::StepFrames;
using tween_test::MakeProbe;
using tween_test::Probe;

TEST(TweenLifetime, ADestroyedTargetDropsItsTweensSilently) {
    Scene scene;
    Tweens& tweens = scene.System<Tweens>();
    GameObject& doomed = scene.CreateObject("Doomed");
    Probe* doomedComponent = scene.CreateObject("Holder").AddComponent<Probe>();
    Probe& survivor = MakeProbe(scene, "Survivor");
    // The counters live outside the targets, which are freed during the test.
    int objectWrites = 0;
    int componentWrites = 0;
    int callbacks = 0;
    // The getter and setter touch nothing in the target, so the target given to To is the only
    // thing that ties this tween to the object's life.
    Tween a =
        tweens
            .To(
                doomed, [] { return 0.0f; }, [&objectWrites](float) { ++objectWrites; }, 1.0f, 1.0f)
            .OnComplete([&callbacks] { ++callbacks; });
    Tween b = tweens
                  .To(
                      *doomedComponent, [] { return 0.0f; },
                      [&componentWrites](float) { ++componentWrites; }, 1.0f, 1.0f)
                  .OnComplete([&callbacks] { ++callbacks; });
    survivor.TweenValue(1.0f, 1.0f);
    StepFrames(scene, 3, 0.1f);
    EXPECT_EQ(objectWrites, 3);

    scene.Destroy(doomed);
    scene.Destroy(*doomedComponent);  // only the component: its object lives on
    StepFrames(scene, 1, 0.1f);       // still alive in this frame's tween phase, freed at its end
    EXPECT_EQ(objectWrites, 4);
    EXPECT_EQ(componentWrites, 4);
    EXPECT_FALSE(a.IsActive()) << "dropped when the object was freed";
    EXPECT_FALSE(b.IsActive());

    a.Kill(true);  // harmless on a dropped tween
    // 2 s is twice the length of the tweens, so any that survived would have written and completed
    // by now.
    StepFrames(scene, 20, 0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(objectWrites, 4);
    EXPECT_EQ(componentWrites, 4);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(survivor.value, 1.0f);
}

TEST(TweenLifetime, ATweenOnAnEarlierPooledLifeDoesNothingToTheNextOne) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tweens& tweens = scene.System<Tweens>();
    Tween moving = tweens.LocalMoveX(p.transform(), 5.0f, 1.0f);
    Tween onComponent = p.TweenValue(1.0f, 1.0f).OnComplete(p, &Probe::Done);
    StepFrames(scene, 2, 0.1f);
    // -1 is a value neither tween heads for, so a single late write from either would show in the
    // checks below.
    p.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    p.value = -1.0f;
    scene.Renew(p.gameObject());  // despawned and spawned again
    StepFrames(scene, 20, 0.1f);
    // The same component is read before and after the renewal. Its address does not change, so an
    // old life can't be told from a new one by the pointer.
    EXPECT_EQ(p.transform().LocalPosition().x, -1.0f);
    EXPECT_EQ(p.value, -1.0f);
    EXPECT_EQ(p.completions, 0);
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
}

TEST(TweenLifetime, AnOldHandleNeverReachesTheTweenThatReusesItsRecord) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tween old = p.TweenValue(1.0f, 0.1f);
    StepFrames(scene, 2, 0.1f);
    // An assert, since the rest means nothing while the old tween still holds its record.
    ASSERT_FALSE(old.IsActive());
    Tween fresh = p.TweenValue(5.0f, 1.0f);  // takes the record the old tween freed
    old.Kill(true);
    // If these calls reached the new tween, the delay would hold it back past the 1.2 s stepped
    // below, the endless loop would keep it from finishing, or the callback would be counted.
    old.SetDelay(10.0f).SetLoops(-1).OnComplete(p, &Probe::Done);
    EXPECT_TRUE(fresh.IsActive());
    StepFrames(scene, 12, 0.1f);
    EXPECT_EQ(p.value, 5.0f);
    EXPECT_EQ(p.completions, 0);

    Tween none;  // a default handle is inactive and ignores calls
    EXPECT_FALSE(none.IsActive());
    none.SetEase(engine::Ease::Linear).Kill(true);
}

TEST(TweenLifetime, CallbacksMayKillAndCreateTweens) {
    Scene scene;
    Probe& a = MakeProbe(scene, "A");
    Probe& b = MakeProbe(scene, "B");
    Probe& c = MakeProbe(scene, "C");
    Tween tb = b.TweenValue(1.0f, 1.0f).OnComplete(b, &Probe::Done);
    // Declared before it is assigned so that the callback can name its own tween. The capture is
    // by reference: a copy taken while the callback is built would still be the empty handle.
    Tween ta;
    ta = a.TweenValue(1.0f, 0.2f).OnComplete([&] {
        ta.Kill(true);  // itself: already finished, nothing happens
        tb.Kill();
        // With no duration it finishes in the first frame it runs, which sets the value and runs
        // the callback together.
        c.TweenValue(3.0f, 0.0f).OnComplete(c, &Probe::Done);
        ++a.completions;
    });
    StepFrames(scene, 2, 0.1f);
    EXPECT_EQ(a.completions, 1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(c.writes.empty()) << "created in the tween phase: moves next frame";
    StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(c.value, 3.0f);
    EXPECT_EQ(c.completions, 1);
    // Well past the 1 s of the killed tween, so a missing completion there is due to the kill and
    // not to lack of time.
    StepFrames(scene, 20, 0.1f);
    EXPECT_EQ(a.completions, 1);
    EXPECT_EQ(b.completions, 0);
}

TEST(TweenLifetime, KillByTargetMatchesComponentsAndTransformsSeparately) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tweens& tweens = scene.System<Tweens>();
    int callbacks = 0;
    auto count = [&callbacks] { ++callbacks; };
    tweens.LocalMoveY(p.transform(), 2.0f, 1.0f).OnComplete(count);
    tweens.Scale(p.transform(), 2.0f, 1.0f).OnComplete(count);
    p.TweenValue(1.0f, 1.0f).OnComplete(count);
    Probe& other = MakeProbe(scene, "Other");
    tweens.LocalMoveY(other.transform(), 2.0f, 1.0f);
    StepFrames(scene, 2, 0.1f);

    // Kill returns how many tweens it ended. Passing true completes them first, so both the move
    // and the scale jump to 2 and run their callbacks, while the probe's own tween goes on.
    EXPECT_EQ(tweens.Kill(p.transform(), true), 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(p.transform().LocalPosition().y, 2.0f);
    EXPECT_EQ(p.transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(tweens.Kill(p), 1);
    EXPECT_EQ(callbacks, 2) << "killed without completing";
    EXPECT_EQ(tweens.Kill(p.gameObject()), 0);
    // The tween on the other probe's transform is the one left.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenLifetime, AMemberCallbackIsSkippedWhenItsComponentIsGone) {
    Scene scene;
    Probe& target = MakeProbe(scene, "Target");
    Probe& listener = MakeProbe(scene, "Listener");
    // The tween belongs to the target and only its callback to the listener, so destroying the
    // listener must not stop the value from reaching 1.
    target.TweenValue(1.0f, 0.5f).OnComplete(listener, &Probe::Done);
    StepFrames(scene, 1, 0.1f);
    scene.Destroy(listener.gameObject());
    StepFrames(scene, 10, 0.1f);  // must not call into the freed listener
    EXPECT_EQ(target.value, 1.0f);
}

TEST(TweenLifetime, GrowsPastItsCapacityWithOneLogLine) {
    Scene scene;
    Tweens& tweens = scene.System<Tweens>();
    tweens.SetCapacity(500, 50);
    EXPECT_EQ(tweens.Capacity(), 500);
    EXPECT_EQ(tweens.SequenceCapacity(), 50);
    std::vector<Probe*> probes;
    for (int i = 0; i < 501; ++i)
        probes.push_back(&MakeProbe(scene));
    // Capturing starts after the probes are made, so the lines counted here come from creating
    // tweens.
    LogCapture log;
    // Endless loops keep these 500 records in use, so the next tween cannot take over a freed one.
    for (int i = 0; i < 500; ++i)
        probes[i]->TweenValue(1.0f, 1.0f).SetLoops(-1);
    EXPECT_TRUE(log.Lines().empty());
    probes[500]->TweenValue(1.0f, 1.0f).OnComplete(*probes[500], &Probe::Done);
    EXPECT_EQ(log.Count("tweens:"), 1);
    EXPECT_GT(tweens.Capacity(), 500);
    EXPECT_EQ(tweens.ActiveCount(), 501);
    StepFrames(scene, 31);
    EXPECT_EQ(probes[500]->completions, 1);
    // One write for each of the 31 frames shows that a tween made before the growth kept running
    // through it.
    EXPECT_EQ(probes[0]->writes.size(), 31u);
}

TEST(TweenLifetime, ARecordKilledAndRecreatedEachFrameIsReused) {
    Scene scene;
    Probe& p = MakeProbe(scene);
    Tweens& tweens = scene.System<Tweens>();
    int capacity = tweens.Capacity();
    LogCapture log;
    // Each pass frees one record and takes one. If killed records were not given back, the
    // capacity would run out after a third of these frames. The 1 s tween is killed after 0.01 s,
    // so it never ends by itself.
    for (int frame = 0; frame < 3 * capacity; ++frame) {
        tweens.Kill(p);
        p.TweenValue(1.0f, 1.0f);
        scene.Tick(0.01f);
    }
    EXPECT_EQ(tweens.Capacity(), capacity);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TweenLifetime, TheSceneMayEndWithTweensRunning) {
    // The use count tells whether the callback still exists: one owner is this variable, the other
    // the copy captured by the callback.
    auto token = std::make_shared<int>(0);
    {
        Scene scene;
        Probe& p = MakeProbe(scene);
        p.TweenValue(1.0f, 5.0f).OnComplete([token, &p] { p.value = static_cast<float>(*token); });
        scene.System<Tweens>().LocalMoveY(p.transform(), 1.0f, 5.0f).SetLoops(-1);
        StepFrames(scene, 3);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1) << "the callback was destroyed, not run";
}

}  // namespace
