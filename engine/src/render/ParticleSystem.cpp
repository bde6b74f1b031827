/*
 * Emits, ages and moves the particles of one effect. While enabled, the component is listed in
 * ParticleSimulation, which calls Simulate each frame; Play and Stop only set state that the next
 * Simulate acts on. A run ends when emission is over and the last particle has died, and Simulate
 * then returns true once. Particles are kept in world space, so moving the object affects only
 * those emitted later.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/content/Reflector.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // m/s^2, the same pull as the physics world's default
// The buffer a system reserves when it is switched on. The game's effects hold a few dozen
// particles; a cap in the millions is a typo that would reserve gigabytes.
constexpr int32_t kMostParticles = 10000;

// A unit direction within `halfAngle` radians of +Z, uniform over that cap of the sphere.
glm::vec3 DirectionInCone(float halfAngle, Random& random) {
    // Equal steps in cosine cover equal areas of a sphere, so an even draw gives an even spread; a
    // half angle of pi spans 1 to -1, the whole sphere.
    float cosTheta = 1.0f - random.Value() * (1.0f - std::cos(halfAngle));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random.Value() * glm::two_pi<float>();
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace

void ParticleSystem::Play() {
    // Does nothing during emission; after Stop it starts a new cycle while older particles live
    // on.
    if (_emitting)
        return;
    _playing = true;
    _emitting = true;
    _burstPending = true;
    _cycleTime = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop() {
    // Living particles carry on, and Simulate reports the end once they are gone.
    _emitting = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0.0f ? Clamp01(p.age / p.lifetime) : 1.0f;
    return glm::mix(startColor, endColor, t);
}

bool ParticleSystem::Simulate(float dt, Random& random) {
    // Age and move what is alive; the dead are swapped out (draw order does not matter for
    // blended dots of one colour ramp).
    glm::vec3 pull{0.0f, -kGravity * gravityModifier * dt, 0.0f};
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to examine it next.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += pull;
        p.position += p.velocity * dt;
        ++i;
    }

    if (_emitting) {
        if (_burstPending) {
            _burstPending = false;
            Emit(burstCount, random);
        }
        _emitDebt += emissionRate * dt;
        // The fraction is carried over: 30 per second at a 0.05 s step owes 1.5, so one is emitted
        // now and 0.5 is kept.
        int due = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(due);
        Emit(due, random);

        _cycleTime += dt;
        if (_cycleTime >= duration) {
            if (looping && duration > 0.0f) {
                // Keeps the overshoot: 2.3 s into a 1 s cycle becomes 0.3, with one burst however
                // many cycles passed.
                _cycleTime = std::fmod(_cycleTime, duration);
                _burstPending = true;
            } else {
                _emitting = false;
            }
        }
    }

    if (_playing && !_emitting && _particles.empty()) {
        // Cleared so the end is reported at most once per Play.
        _playing = false;
        return true;
    }
    return false;
}

void ParticleSystem::Emit(int count, Random& random) {
    // Particles over the cap are dropped, not postponed: 95 alive of 100 lets a burst of 20 add 5.
    count = std::min(count, maxParticles - static_cast<int>(_particles.size()));
    if (count <= 0)
        return;
    const Transform& t = transform();
    const glm::mat4& toWorld = t.LocalToWorld();
    glm::quat rotation = t.Rotation();
    float halfAngle = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        glm::vec3 localPos;
        glm::vec3 localDir;
        if (shape == ParticleShape::Cone) {
            // The square root evens out the disc: a draw of 0.25 gives half the radius, which
            // encloses a quarter of the area.
            float r = shapeRadius * std::sqrt(random.Value());
            float a = random.Value() * glm::two_pi<float>();
            localPos = {r * std::cos(a), r * std::sin(a), 0.0f};
            localDir = DirectionInCone(halfAngle, random);
        } else {
            localDir = DirectionInCone(glm::pi<float>(), random);
            // The cube root does the same for a ball's volume.
            localPos = localDir * (shapeRadius * std::cbrt(random.Value()));
        }
        Particle p;
        p.position = glm::vec3(toWorld * glm::vec4(localPos, 1.0f));
        // Only rotation is applied, so the object's scale changes where particles start but not
        // their speed.
        p.velocity = rotation * localDir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        _particles.push_back(p);
    }
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Value("duration", duration);
    r.Value("looping", looping);
    r.Value("playOnAwake", playOnAwake);
    r.Value("burstCount", burstCount);
    r.Value("emissionRate", emissionRate);
    r.Value("maxParticles", maxParticles);
    r.Value("startLifetime", startLifetime);
    r.Value("startSpeed", startSpeed);
    r.Value("startSize", startSize);
    r.Value("startColor", startColor);
    r.Value("endColor", endColor);
    r.Value("gravityModifier", gravityModifier);
    r.Enum("shape", shape);
    r.Value("shapeAngle", shapeAngle);
    r.Value("shapeRadius", shapeRadius);
    r.Asset("material", material);
    r.Require(duration > 0.0f, "duration", "must be positive");
    r.Require(startLifetime > 0.0f, "startLifetime", "must be positive");
    r.Require(maxParticles >= 0 && maxParticles <= kMostParticles, "maxParticles",
              "must be from 0 to " + std::to_string(kMostParticles));
    r.Require(burstCount >= 0, "burstCount", "must not be negative");
    r.Require(emissionRate >= 0.0f, "emissionRate", "must not be negative");
}

void ParticleSystem::OnEnable() {
    _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    scene().System<ParticleSimulation>().Add(this, _rosterSlot);
    if (playOnAwake)
        Play();
}

// Switching off ends the run without Simulate returning true.
void ParticleSystem::OnDisable() {
    scene().System<ParticleSimulation>().Remove(_rosterSlot);
    Clear();
    _playing = false;
    _emitting = false;
}

}  // namespace engine
