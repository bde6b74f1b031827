/*
 * Throws balls on a repeating timer. Start queues the first shot and each shot queues the next, so
 * one pending call is all that keeps the launcher going. A shot builds a whole ball object, sets
 * its velocity and arms its removal, so the launcher keeps no list of balls.
 */
#include "BallLauncher.h"

#include "engine/content/Reflector.h"

#include "Expiry.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void BallLauncher::Reflect(engine::Reflector& r) {
    r.Value("interval", interval);
    r.Value("speed", speed);
    r.Value("ballLifetime", ballLifetime);
    r.Value("spreadDegrees", spreadDegrees);
    r.Asset("ballMesh", ballMesh);
    r.Asset("ballMaterial", ballMaterial);
    r.Require(interval > 0.0f, "interval", "must be positive");
}

void BallLauncher::Start() {
    Invoke("Fire", 0.5f, &BallLauncher::Fire);
}

void BallLauncher::Fire() {
    engine::Random& random = scene().Random();
    // The random pitch and yaw are applied in the launcher's own frame, before its rotation, so
    // the spread follows wherever it points.
    glm::quat aim =
        transform().Rotation() * engine::Euler(random.Range(-spreadDegrees, spreadDegrees),
                                               random.Range(-spreadDegrees, spreadDegrees), 0.0f);
    engine::GameObject& ball = scene().CreateObject("Ball");
    ball.transform().SetPosition(transform().Position());
    ball.transform().SetLocalScale(glm::vec3(0.6f));
    ball.AddComponent<engine::MeshFilter>()->mesh = ballMesh;
    ball.AddComponent<engine::MeshRenderer>()->sharedMaterial = ballMaterial;
    ball.AddComponent<engine::SphereCollider>();
    auto* body = ball.AddComponent<engine::Rigidbody>();
    body->SetMass(4.0f);
    // At 18 m/s a ball moves 0.36 m in 20 ms, so its path is swept rather than tested only where a
    // step ends.
    body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    body->SetVelocity(aim * engine::kForward * speed);
    ball.AddComponent<Expiry>()->Arm(ballLifetime);
    // The interval is read afresh at each shot, so a changed value counts from the next shot on.
    Invoke("Fire", interval, &BallLauncher::Fire);
}

}  // namespace app
