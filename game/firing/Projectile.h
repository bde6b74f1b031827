#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class SphereCollider;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class Exploder;

// The cannon ball. The launcher makes one per shot under the current level and calls Launch;
// from then on physics flies it. On the ground it settles, leaves a crack decal and a dust
// puff; on its first brick it sets off its blast volume, tells the struck structure and
// shrinks away, then stops flying. Balls are never pooled or removed one by one: they live until
// the level object goes, and then give their decal back to its pool.
//
// Template layout: root with SphereCollider, Rigidbody and Projectile; child 0 the effect
// group (its children 1 and 2 are the fireball effects); child 1 the ball mesh with its
// MeshRenderer; an Exploder with a trigger collider somewhere below the root.
//
// Hooks: Awake finds the parts; OnEnable (before Launch) resets the flight state; OnDisable
// returns the decal; OnCollisionEnter handles "Ground" and "Brick" contacts.
class Projectile : public engine::Component {
    COMPONENT_TYPE(Projectile)
public:
    float GetScale() const { return _scale; }
    bool HitBrick() const { return _hitBrick; }
    engine::Transform* Crack() const { return _crack.Get(); }

    // Dresses the ball for this shot and sends it off along launchPoint's forward at `f`
    // m/s. `s` is the ball's size (1.2 times that for a fireball); the blast volume gets the
    // given local position and scale.
    void Launch(engine::Transform& launchPoint, float f, float s, glm::vec3 exploderPos,
                glm::vec3 exploderScale, bool fireball);
    // Shows the effect group 0.1 s from now.
    void EnableParticles();
    // Returns the crack decal, if any, to the pool "Generic".
    void Destroy();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void EnableP();
    void DisableParticles();
    void Land(engine::GameObject& ground);
    void StrikeBrick(engine::GameObject& brick);
    // Shrunk away after its blast: it stops where it is, as a landed ball does.
    void Spent();
    void SpawnDust(std::string_view name);

    engine::SphereCollider* _myCollider = nullptr;
    engine::Ref<Exploder> _myExploder;  // leaves the ball when it explodes
    engine::Transform* _mesh = nullptr;
    engine::MeshRenderer* _meshR = nullptr;
    engine::Ref<engine::Transform> _crack;  // pooled; null until the ball lands
    engine::Rigidbody* _myBody = nullptr;
    float _scale = 0.0f;
    bool _fireball = false;
    bool _destroyed = false;  // cleared when enabled; nothing sets it
    bool _hitBrick = false;
};

}  // namespace game
