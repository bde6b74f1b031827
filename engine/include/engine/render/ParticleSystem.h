#pragma once

#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Random;
struct Material;

// Where new particles start and which way they fly, in the emitter's local space.
enum class ParticleShape {
    Cone,    // from a disc of shapeRadius across the forward axis, within shapeAngle of forward
    Sphere,  // from inside a ball of shapeRadius, straight outwards
};
template <>
struct EnumInfo<ParticleShape> {
    static constexpr EnumEntry entries[] = {{"Cone", 0}, {"Sphere", 1}};
};

// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // world units per second
    float age = 0.0f;          // seconds since it was emitted
    float lifetime = 1.0f;     // seconds it lives
    float size = 1.0f;         // world units across
};

// A CPU particle emitter drawn as camera-facing billboards (unlit, blended). Simulated by
// ParticleSimulation after LateUpdate on scaled time; every random draw comes from the
// simulation's stream, made from the scene's seed, so a seeded run replays exactly.
//
// Life cycle: Play() starts a cycle of `duration` seconds that emits `burstCount` particles at
// once and `emissionRate` per second; a looping system starts the next cycle, another stops
// emitting at the end of its cycle. Stop() stops emitting early. Once a played system has
// stopped emitting and its last particle has died, OnParticleSystemStopped runs on every
// component of its object (pooled effects return themselves to their pool from there; they
// may deactivate or destroy the object). Disabling the component clears its particles
// without that event; enabling it plays again when playOnAwake is set.
class ParticleSystem : public Component {
    COMPONENT_TYPE(ParticleSystem)
public:
    // Emission.
    float duration = 5.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    int burstCount = 0;          // particles at the start of each cycle
    float emissionRate = 10.0f;  // particles per second during a cycle
    int maxParticles = 1000;     // emission pauses while this many are alive

    // Each particle.
    float startLifetime = 5.0f;    // seconds
    float startSpeed = 5.0f;       // world units per second
    float startSize = 1.0f;        // world units
    Color startColor{1.0f};        // colour at birth...
    Color endColor{1.0f};          // ...fading linearly to this at death
    float gravityModifier = 0.0f;  // multiples of 9.81 m/s^2 downwards

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 1.0f;  // world units

    Material* material = nullptr;  // optional: its texture and colour tint the billboards

    void Play();
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes every live particle
    bool IsPlaying() const { return _playing; }  // from Play() until stopped and empty
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    Color ColorOf(const Particle& p) const;

    // Ages, moves and emits particles over `dt` seconds. Returns true once, on the step at
    // which a playing system has finished (not emitting and no particle left).
    bool Simulate(float dt, Random& random);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count, Random& random);

    std::vector<Particle> _particles;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;  // fractional particles owed by emissionRate
    bool _playing = false;
    bool _emitting = false;
    bool _burstPending = false;
    int _rosterSlot = -1;
};

}  // namespace engine
