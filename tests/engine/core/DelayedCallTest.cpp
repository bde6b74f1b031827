/*
 * Checks delayed calls on components and the seeded random generator. A Sequencer schedules its
 * own methods by name with Invoke; stepping the scene runs the calls that fall due, and they
 * append a name and frame count to a log that the tests compare with the expected sequence. The
 * log pointer must be set before a call falls due, because the methods use it unchecked. The
 * random test needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/TestScene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

class Sequencer : public Component {
    COMPONENT_TYPE(Sequencer)
public:
    std::vector<std::string>* log = nullptr;
    void First() { log->push_back("First@" + std::to_string(scene().Time().frameCount)); }
    void Second() { log->push_back("Second@" + std::to_string(scene().Time().frameCount)); }
    void Again() {
        log->push_back("Again@" + std::to_string(scene().Time().frameCount));
        // Due at once, so it has to wait for the following frame: taken up in the same one, it
        // would reschedule itself without end.
        Invoke("Again", 0.0f, &Sequencer::Again);
    }
};

TEST(DelayedCalls, RunOnScaledTimeInDueThenSchedulingOrder) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    auto* s = scene.CreateObject("S").AddComponent<Sequencer>();
    s->log = &log;
    s->Invoke("Second", 0.2f, &Sequencer::Second);
    s->Invoke("First", 0.1f, &Sequencer::First);
    s->Invoke("Second", 0.1f, &Sequencer::Second);  // same due time as First: runs after it
    testing_support::StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"First@1", "Second@1"}));
    EXPECT_TRUE(s->IsInvoking("Second"));

    scene.Time().timeScale = 0.0f;
    // Frames 2 to 6 pass with the clock stopped at 0.1, so the call due at 0.2 stays pending until
    // frame 7.
    testing_support::StepFrames(scene, 5, 0.1f);
    EXPECT_EQ(log.size(), 2u) << "no game time passes at time scale 0";
    scene.Time().timeScale = 1.0f;
    testing_support::StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(log.back(), "Second@7");
    EXPECT_FALSE(s->IsInvoking("Second"));
}

TEST(DelayedCalls, CancelByNameAndOnDestroy) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& o = scene.CreateObject("S");
    auto* s = o.AddComponent<Sequencer>();
    s->log = &log;
    s->Invoke("First", 0.1f, &Sequencer::First);
    s->Invoke("Second", 0.1f, &Sequencer::Second);
    s->CancelInvoke("First");
    testing_support::StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Second@1"}));

    s->Invoke("First", 0.5f, &Sequencer::First);
    scene.Destroy(o);
    // Ten frames of 0.1 go well past the due time of 0.5, so a call that survived the destroy
    // would show in the log.
    testing_support::StepFrames(scene, 10, 0.1f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(scene.DelayedCalls().Count(), 0u);
}

TEST(DelayedCalls, ARescheduleWithNoDelayWaitsForTheNextFrame) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    auto* s = scene.CreateObject("S").AddComponent<Sequencer>();
    s->log = &log;
    s->Invoke("Again", 0.0f, &Sequencer::Again);
    testing_support::StepFrames(scene, 3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"Again@1", "Again@2", "Again@3"}));
}

TEST(DelayedCalls, StillRunWhileInactiveButNotAfterANewPooledLife) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& o = scene.CreateObject("S");
    auto* s = o.AddComponent<Sequencer>();
    s->log = &log;
    s->Invoke("First", 0.1f, &Sequencer::First);
    o.SetActive(false);
    testing_support::StepFrames(scene, 1, 0.1f);
    EXPECT_EQ(log.size(), 1u);

    s->Invoke("Second", 0.1f, &Sequencer::Second);
    scene.Renew(o);  // back out of a pool: the earlier life's calls are void
    testing_support::StepFrames(scene, 2, 0.1f);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Random, SeededAndRangesMatchTheirContract) {
    engine::Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    // With 1000 possible integers, 20000 draws give each about 20 hits, enough to see both ends.
    // The upper bound is excluded for integers, hence 499, while the float check admits 0.5
    // itself.
    for (int i = 0; i < 20000; ++i) {
        int v = a.Range(-500, 500);
        EXPECT_EQ(v, b.Range(-500, 500));
        ASSERT_GE(v, -500);
        ASSERT_LE(v, 499);
        sawLow |= v == -500;
        sawHigh |= v == 499;
        float f = a.Range(0.25f, 0.5f);
        // The result is dropped: this draw keeps b in step with a, so the next integer comparison
        // still matches.
        b.Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds return that bound, although the integer range is then empty.
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(1.0f, 1.0f), 1.0f);
}

}  // namespace
