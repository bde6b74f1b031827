/*
 * Runs particle effects inside small scenes by stepping simulated time and then reading particle
 * counts, positions and stop events. A probe component counts the event and can switch off or
 * destroy its own object from inside the handler, which happens while the simulation is still
 * working through its effects. Many expected values follow from the settings, such as rate times
 * seconds. The last test covers the simulation itself being created while the scene is stepping
 * its systems.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestScene.h"

namespace {

using engine::ParticleSystem;
using testing_support::StepFrames;
using testing_support::StepSeconds;

// Counts stopped events and optionally reacts the way pooled effects do.
class StopProbe : public engine::Component {
    COMPONENT_TYPE(StopProbe)
public:
    enum class Then { Nothing, Deactivate, Destroy };
    Then then = Then::Nothing;
    int stopped = 0;
    void OnParticleSystemStopped() override {
        ++stopped;
        if (then == Then::Deactivate)
            gameObject().SetActive(false);
        if (then == Then::Destroy)
            scene().Destroy(gameObject());
    }
};

struct Effect {
    ParticleSystem* ps;
    StopProbe* probe;
    StopProbe* sibling;
};

// A one-shot burst: 20 particles of 0.5 s in a 1 s cycle.
Effect MakeBurst(engine::Scene& scene, const char* name = "Burst") {
    engine::GameObject& o = scene.CreateObject(name);
    // One probe is added before the particle system and one after, so the event has to reach
    // components on both sides of it.
    auto* probe = o.AddComponent<StopProbe>();
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->burstCount = 20;
    // No steady emission, so the 20 burst particles are the whole count.
    ps->emissionRate = 0.0f;
    ps->startLifetime = 0.5f;
    auto* sibling = o.AddComponent<StopProbe>();
    return {ps, probe, sibling};
}

TEST(ParticleSystem, BurstLivesOutItsCycleThenStopsOnce) {
    engine::Scene scene;
    Effect e = MakeBurst(scene);
    StepFrames(scene, 1);
    EXPECT_EQ(e.ps->ParticleCount(), 20);
    EXPECT_TRUE(e.ps->IsPlaying());

    StepSeconds(scene, 0.6f);  // particles dead, cycle still running
    EXPECT_EQ(e.ps->ParticleCount(), 0);
    EXPECT_TRUE(e.ps->IsPlaying());
    EXPECT_EQ(e.probe->stopped, 0);

    // This brings the time to about 1.1 s, beyond the 1 s cycle, with the particles gone since
    // about 0.5 s.
    StepSeconds(scene, 0.5f);
    EXPECT_FALSE(e.ps->IsPlaying());
    EXPECT_EQ(e.probe->stopped, 1);
    EXPECT_EQ(e.sibling->stopped, 1) << "every component of the object hears it";
    StepSeconds(scene, 2.0f);
    EXPECT_EQ(e.probe->stopped, 1) << "the event comes once per play";

    e.ps->Play();
    StepSeconds(scene, 1.2f);
    EXPECT_EQ(e.probe->stopped, 2);
}

TEST(ParticleSystem, EmissionRateAndCap) {
    engine::Scene scene;
    auto* ps = scene.CreateObject("Fountain").AddComponent<ParticleSystem>();
    // 30 per second for 2 s gives 60, with one either way for rounding at the frame steps; the 100
    // s lifetime keeps deaths out of the count.
    ps->emissionRate = 30.0f;
    ps->startLifetime = 100.0f;
    StepSeconds(scene, 2.0f);
    EXPECT_NEAR(ps->ParticleCount(), 60, 1);

    // Another 2 s would reach about 120 without the cap.
    ps->maxParticles = 70;
    StepSeconds(scene, 2.0f);
    EXPECT_EQ(ps->ParticleCount(), 70);
}

TEST(ParticleSystem, StopLetsLiveParticlesFinishBeforeTheEvent) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Loop");
    auto* probe = o.AddComponent<StopProbe>();
    auto* ps = o.AddComponent<ParticleSystem>();
    ps->emissionRate = 50.0f;
    ps->startLifetime = 0.4f;
    StepSeconds(scene, 1.0f);
    ASSERT_GT(ps->ParticleCount(), 0);
    // At 50 per second and 0.4 s of life about 20 particles are alive here. The event has to wait
    // for them, and 0.5 s is enough for the last to die.
    ps->Stop();
    StepFrames(scene, 1);
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_EQ(probe->stopped, 0);
    StepSeconds(scene, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(probe->stopped, 1);
}

// Pooled effects deactivate or destroy themselves from the event, in the middle of the
// simulation's frame; another effect finishing in the same step must still be told.
TEST(ParticleSystem, HandlersMayDeactivateOrDestroyTheirEffect) {
    engine::Scene scene;
    Effect pooled = MakeBurst(scene, "Pooled");
    pooled.probe->then = StopProbe::Then::Deactivate;
    Effect doomed = MakeBurst(scene, "Doomed");
    doomed.probe->then = StopProbe::Then::Destroy;
    Effect plain = MakeBurst(scene, "Plain");
    engine::ObjectId doomedId = doomed.ps->gameObject().Id();

    StepSeconds(scene, 1.2f);
    EXPECT_FALSE(pooled.ps->gameObject().ActiveSelf());
    // The sibling must hear the event even though the probe on the same object deactivates it in
    // its handler.
    EXPECT_EQ(pooled.sibling->stopped, 1);
    EXPECT_EQ(scene.ResolveObject(doomedId), nullptr);
    EXPECT_EQ(plain.probe->stopped, 1);

    // Back out of the pool: enabling plays again (playOnAwake) and stops again.
    pooled.ps->gameObject().SetActive(true);
    EXPECT_TRUE(pooled.ps->IsPlaying());
    // The plain effect has stopped but its object is still active, so it stays counted; the count
    // does not depend on whether an effect is playing.
    EXPECT_EQ(scene.System<engine::ParticleSimulation>().Count(), 2u);  // pooled and plain
    StepSeconds(scene, 1.2f);
    EXPECT_EQ(pooled.probe->stopped, 2);
    EXPECT_EQ(scene.System<engine::ParticleSimulation>().Count(), 1u);
}

TEST(ParticleSystem, ConeAndSphereShapesAndGravity) {
    engine::Scene scene;
    auto* cone = scene.CreateObject("Cone").AddComponent<ParticleSystem>();
    cone->transform().SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));  // forward = up
    cone->shapeAngle = 10.0f;
    cone->shapeRadius = 0.5f;
    cone->burstCount = 200;
    cone->emissionRate = 0.0f;
    cone->startSpeed = 2.0f;

    auto* ball = scene.CreateObject("Ball").AddComponent<ParticleSystem>();
    ball->transform().SetPosition({5.0f, 0.0f, 0.0f});
    ball->shape = engine::ParticleShape::Sphere;
    ball->shapeRadius = 1.0f;
    ball->burstCount = 200;
    ball->emissionRate = 0.0f;
    ball->startSpeed = 0.0f;
    ball->gravityModifier = 1.0f;

    // One frame emits the bursts without moving them: at 2 units per second, even a step of 1 ms
    // would lift a cone particle by about 0.002, beyond the 1e-4 tolerance on y.
    StepFrames(scene, 1);
    ASSERT_EQ(cone->ParticleCount(), 200);
    for (const engine::Particle& p : cone->Particles()) {
        float angle =
            glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0))));
        EXPECT_LE(angle, 10.0f + 1e-3f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);  // born on the disc across the forward axis
    }
    for (const engine::Particle& p : ball->Particles()) {
        EXPECT_LE(glm::distance(p.position, glm::vec3(5.0f, 0.0f, 0.0f)), 1.0f + 1e-3f);
        EXPECT_EQ(p.velocity.x, 0.0f);
    }
    // The ball's particles start at rest, so after 1 s their fall speed is gravity alone, 9.81
    // times the modifier of 1.
    StepSeconds(scene, 1.0f);
    for (const engine::Particle& p : ball->Particles())
        EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        // The seed is given to the scene at construction, so each run builds a new one.
        engine::Scene scene(seed);
        auto* ps = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
        ps->emissionRate = 40.0f;
        ps->shapeAngle = 40.0f;
        StepSeconds(scene, 1.0f);
        std::vector<glm::vec3> out;
        for (const auto& p : ps->Particles())
            out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, ColourFadesOverLife) {
    engine::Scene scene;
    auto* ps = scene.CreateObject("Fade").AddComponent<ParticleSystem>();
    ps->startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    ps->endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    engine::Particle p;
    p.lifetime = 2.0f;
    p.age = 0.5f;
    // Age 0.5 of 2 is a quarter of the life: red and alpha fall from 1 to 0.75 and blue rises to
    // 0.25. These values are exact in binary, so equality can be tested directly.
    EXPECT_EQ(ps->ColorOf(p), glm::vec4(0.75f, 0.0f, 0.25f, 0.75f));
}

}  // namespace

namespace {

// Spawns the scene's first effect from inside a system phase, as a brick hit reported in the
// physics phase does: the particle simulation is then created while the scene walks its
// systems.
class SpawnsEffectOnInput : public engine::SceneSystem {
public:
    explicit SpawnsEffectOnInput(engine::Scene& scene) : _scene(scene) {}
    void InputPhase() override {
        if (spawned)
            return;
        spawned = scene().CreateObject("Hit").AddComponent<ParticleSystem>();
        spawned->burstCount = 3;
    }
    engine::Scene& scene() { return _scene; }
    ParticleSystem* spawned = nullptr;

private:
    engine::Scene& _scene;
};

class LaterSystem : public engine::SceneSystem {
public:
    explicit LaterSystem(engine::Scene&) {}
    void InputPhase() override { ++inputs; }
    int inputs = 0;
};

TEST(ParticleSystem, FirstEffectMaySpawnDuringASystemPhase) {
    engine::Scene scene;
    auto& spawner = scene.System<SpawnsEffectOnInput>();
    auto& later = scene.System<LaterSystem>();  // walked after the spawner
    StepFrames(scene, 2);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->ParticleCount(), 3);
    // One input phase per frame: adding a system in mid-walk must neither skip the later ones nor
    // run them twice.
    EXPECT_EQ(later.inputs, 2);
}

}  // namespace
