#pragma once

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/PhysicsScenarios.h"

namespace physics_test {

// The layers these tests place objects on: the shared scenarios' own.
using TestLayers = testing_support::ScenarioLayers;

// Small builders for the objects the tests place by hand. Each adds its components inside a
// construction scope, as the content loader does, so they enter the world with their fields.

inline engine::GameObject& MakeBox(engine::Scene& scene, std::string name, glm::vec3 position,
                                   glm::vec3 size, int layer = engine::Layers::kDefault,
                                   bool trigger = false) {
    engine::GameObject& o = scene.CreateObject(std::move(name));
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    scene.BeginConstruction();
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    scene.EndConstruction();
    return o;
}

inline engine::Rigidbody& AddBody(engine::GameObject& o, bool kinematic = false,
                                  bool gravity = true) {
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->SetKinematic(kinematic);
    body->SetUseGravity(gravity);
    return *body;
}

inline engine::Rigidbody& MakeBall(engine::Scene& scene, std::string name, glm::vec3 position,
                                   float radius, bool gravity = true) {
    engine::GameObject& o = scene.CreateObject(std::move(name));
    o.SetLayer(TestLayers::kEffect);
    o.transform().SetPosition(position);
    scene.BeginConstruction();
    o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
    engine::Rigidbody& body = AddBody(o, false, gravity);
    scene.EndConstruction();
    return body;
}

// Moves its object along a straight line in Update, as the spline follower moves the vehicle.
class Mover : public engine::Component {
    COMPONENT_TYPE(Mover)
public:
    glm::vec3 start{0.0f};
    glm::vec3 velocity{0.0f};
    void Update() override {
        _elapsed += scene().Time().deltaTime;
        transform().SetPosition(start + velocity * _elapsed);
    }

private:
    float _elapsed = 0.0f;
};

inline engine::PhysicsWorld& World(engine::Scene& scene) {
    return scene.System<engine::PhysicsWorld>();
}

}  // namespace physics_test
