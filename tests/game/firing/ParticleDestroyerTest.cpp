/*
 * Checks how pooled particle effects go back to their pool: when the particle system stops by
 * itself, when a timer runs out, and when both happen to the same effect. Each test builds a
 * FiringWorld, spawns an effect from the "Particles" pool, starts it and steps the world past a
 * chosen moment, then reads how many instances are spawned or parked. Where a test needs an effect
 * with known times it adds its own prefab first, since the spawn asks for it by name.
 */
#include <gtest/gtest.h>

#include "FiringWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/ParticleDestroyer.h"
#include "game/words/PoolNames.h"

namespace firing_test {
namespace {

using game::PoolNames;

using engine::GameObject;
using engine::Transform;
using game::ParticleDestroyer;

// The rotation is the identity, as glm::quat takes w first. The reference points at the pool's own
// instance, so the tests can go on reading it after it has been parked.
Transform& Spawn(FiringWorld& world, const char* name, glm::vec3 at, Transform* parent = nullptr) {
    return *world.Scene().System<engine::Pools>().Spawn("Particles", name, at,
                                                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
}

TEST(ParticleDestroyerTest, StoppedEffectReturnsItselfOrItsParent) {
    FiringWorld world;
    // "Nested": the particle system sits on a child that knows it is a child.
    world.Scene().System<engine::Pools>().AddPrefab(
        "Particles", "Nested", [](engine::Scene& s, Transform* parent) -> GameObject& {
            GameObject& root = s.CreateObject("Nested", parent);
            // Switched off before the components go on, so the fields below are set before the
            // effect is first active.
            root.SetActive(false);
            GameObject& burst = s.CreateObject("Burst", &root.transform());
            auto* particles = burst.AddComponent<engine::ParticleSystem>();
            particles->playOnAwake = false;
            particles->looping = false;
            // Emission ends at 0.1 s and a particle lives 0.2 s, so this effect is over by 0.3 s,
            // well before the parked counts are read at 0.6 s.
            particles->duration = 0.1f;
            particles->burstCount = 2;
            particles->emissionRate = 0.0f;
            particles->startLifetime = 0.2f;
            // The pool handed out the root, not this child, so the destroyer has to send back its
            // parent.
            burst.AddComponent<ParticleDestroyer>()->isChild = true;
            return root;
        });
    Transform& dust = Spawn(world, "Dust", {0.0f, 1.0f, 0.0f});
    Transform& nested = Spawn(world, "Nested", {1.0f, 1.0f, 0.0f});
    // Both systems are played directly, without the timer, so a return to the pool can come just
    // from the system having stopped.
    dust.gameObject().GetComponent<engine::ParticleSystem>()->Play();
    nested.GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>()->Play();
    world.Step(0.2f);
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kDust), 1) << "still playing";

    world.Step(0.4f);
    EXPECT_EQ(world.ParkedCount(PoolNames::kParticles, PoolNames::kDust), 1);
    EXPECT_EQ(world.ParkedCount("Particles", "Nested"), 1);
    EXPECT_EQ(nested.GetChild(0)->Parent(), &nested) << "the child goes back with its parent";
}

TEST(ParticleDestroyerTest, TimedEffectLeavesItsSpawnParentAfterSixTenths) {
    FiringWorld world;
    engine::LogCapture log;
    GameObject& holder = world.Scene().CreateObject("Holder");
    Transform& sparkle = Spawn(world, "CoinSparkle", {2.0f, 1.0f, 0.0f}, &holder.transform());
    // Starts the particles and the 0.6 s timer together. The steps below bracket that timer: at
    // 0.55 s the effect still hangs on its holder, at 0.65 s it is parked.
    sparkle.gameObject().GetComponent<ParticleDestroyer>()->PlayAndDestroyWithDelay();
    EXPECT_TRUE(sparkle.gameObject().GetComponent<engine::ParticleSystem>()->IsPlaying());
    world.Step(0.55f);
    EXPECT_EQ(sparkle.Parent(), &holder.transform());
    EXPECT_EQ(world.SpawnedCount(PoolNames::kParticles, PoolNames::kCoinSparkle), 1);
    world.Step(0.1f);
    EXPECT_EQ(world.ParkedCount(PoolNames::kParticles, PoolNames::kCoinSparkle), 1);
    EXPECT_EQ(holder.transform().ChildCount(), 0);
    EXPECT_EQ(log.Count("despawn ignored"), 0);
}

// An effect that stops before its timer runs out goes back once; the timer's despawn finds
// it parked, is ignored and logged, and the pool holds it once.
TEST(ParticleDestroyerTest, SecondDespawnOfAParkedEffectIsIgnored) {
    FiringWorld world;
    engine::LogCapture log;
    Transform& dust = Spawn(world, "Dust", {0.0f, 1.0f, 0.0f});
    dust.gameObject().GetComponent<ParticleDestroyer>()->PlayAndDestroyWithDelay();
    // 0.5 s lies between the end of the dust at 0.4 s and the timer at 0.6 s. The later step
    // reaches 0.7 s, so the timer fires on an effect that is already parked.
    world.Step(0.5f);
    ASSERT_EQ(world.ParkedCount(PoolNames::kParticles, PoolNames::kDust), 1)
        << "stopped after 0.4 s";
    Transform* parking = dust.Parent();
    world.Step(0.2f);
    EXPECT_EQ(log.Count("despawn ignored"), 1);
    EXPECT_EQ(world.ParkedCount(PoolNames::kParticles, PoolNames::kDust), 1);
    EXPECT_EQ(dust.Parent(), parking) << "left in the parking object";

    // Had the pool stored the dust twice, two spawns in a row would hand out the same object.
    Transform& a = Spawn(world, "Dust", {0.0f, 1.0f, 0.0f});
    Transform& b = Spawn(world, "Dust", {0.0f, 1.0f, 0.0f});
    EXPECT_NE(&a, &b);
}

// The stopped event goes out in the late phase, where the UI and the sound take their frame
// too; particles go first (SystemOrder.h), so a sound on a finished effect is silent from
// the frame the effect goes back, even when the sound system was made first.
TEST(ParticleDestroyerTest, SoundOfAnEffectEndsTheFrameTheEffectGoesBack) {
    engine::AudioClip hum;  // 1 s of silence, looped; it outlives the scene that plays it
    FiringWorld world;
    hum.sampleRate = 8000;
    hum.channels = 1;
    hum.pcm16.assign(8000, 0);
    auto& audio = world.Scene().System<engine::AudioSystem>();
    world.Scene().System<engine::Pools>().AddPrefab(
        "Particles", "Humming", [&hum](engine::Scene& s, Transform* parent) -> GameObject& {
            GameObject& effect = s.CreateObject("Humming", parent);
            effect.SetActive(false);
            auto* particles = effect.AddComponent<engine::ParticleSystem>();
            particles->playOnAwake = false;
            particles->looping = false;
            particles->duration = 0.1f;
            particles->burstCount = 1;
            particles->emissionRate = 0.0f;
            particles->startLifetime = 0.1f;
            effect.AddComponent<ParticleDestroyer>();
            auto* source = effect.AddComponent<engine::AudioSource>();
            source->clip = &hum;
            // The loop keeps the voice from running out by itself, so silence at the end must come
            // from the effect's return.
            source->loop = true;
            source->playOnAwake = false;
            return effect;
        });
    Transform& effect = Spawn(world, "Humming", {0.0f, 1.0f, 0.0f});
    effect.gameObject().GetComponent<engine::ParticleSystem>()->Play();
    effect.gameObject().GetComponent<engine::AudioSource>()->Play();
    world.Step(FiringWorld::kStep);
    ASSERT_EQ(audio.Voices().size(), 1u);
    const uint32_t voice = audio.Voices()[0].id;

    // Reads a new report on each call and looks at its first playingCount entries. The voice is
    // matched by id, which does not depend on its place in the list.
    const auto playing = [&audio, voice] {
        const engine::MixReport report = audio.GetMixer().ReadReport();
        for (int i = 0; i < report.playingCount; ++i) {
            if (report.playing[static_cast<size_t>(i)].id == voice)
                return true;
        }
        return false;
    };
    // Without this check the silence below could also mean that the sound had never reached the
    // mixer.
    ASSERT_TRUE(playing());
    // Stepping ends as soon as the effect is parked, so the mixer is asked about that very frame
    // and not a later one.
    ASSERT_GT(world.StepUntil(
                  [&] { return world.ParkedCount(PoolNames::kParticles, "Humming") == 1; }, 1.0f),
              0.0f);
    EXPECT_FALSE(playing()) << "the mixer still played the effect's sound in its last frame";
}

}  // namespace
}  // namespace firing_test
