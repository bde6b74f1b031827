#include "game/player/VehicleBreakUp.h"

#include <cmath>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/player/Cannon.h"
#include "game/player/ETFXRotation.h"

namespace game {

namespace {

// A piece closer than this to the vehicle's middle line picks its side at random.
constexpr float kMiddleLine = 0.05f;

// `t` and its active descendants, parents before children, children in order.
void CollectActive(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (engine::Transform* child : t.Children()) {
        if (child->gameObject().ActiveInHierarchy())
            CollectActive(*child, out);
    }
}

bool HasHullMesh(const engine::GameObject& object) {
    const auto* filter = object.GetComponent<engine::MeshFilter>();
    return filter && filter->mesh;
}

void AddHullIfBare(engine::GameObject& object) {
    if (!object.GetComponent<engine::Collider>() && HasHullMesh(object))
        object.AddComponent<engine::MeshCollider>();
}

}  // namespace

void VehicleBreakUp::BreakApart(Cannon* shownModel) {
    if (_brokenUp)
        return;
    _brokenUp = true;
    if (shownModel)
        BreakUpModel(*shownModel);
    for (const engine::Ref<engine::GameObject>& part : parts) {
        if (engine::GameObject* object = part.Get())
            DetachPart(*object);
    }
    for (engine::Rigidbody* piece : _pieces)
        Throw(*piece);
}

// Every part of the model falls on its own. The model's root (its Cannon) and ribbon lines
// (trails, the aim line) stay as they are; an empty mount point has no mesh to hull and falls
// as a bare body with its parent's parts.
void VehicleBreakUp::BreakUpModel(Cannon& model) {
    std::vector<engine::Transform*> walk;
    CollectActive(model.transform(), walk);
    for (engine::Transform* t : walk) {
        engine::GameObject& part = t->gameObject();
        if (part.GetComponent<engine::LineRenderer>() || part.GetComponent<Cannon>())
            continue;
        AddHullIfBare(part);
        MakePiece(part);
    }
}

// One body for the part and everything under it: its children's hulls make its shape. A
// wheel's spin stops for good, or it would keep writing the rotation the body now owns.
void VehicleBreakUp::DetachPart(engine::GameObject& part) {
    if (!part.ActiveInHierarchy())
        return;
    std::vector<engine::Transform*> walk;
    CollectActive(part.transform(), walk);
    for (engine::Transform* t : walk)
        AddHullIfBare(t->gameObject());
    std::vector<ETFXRotation*> spins;
    part.GetComponentsInChildren(spins, true);
    for (ETFXRotation* spinning : spins) {
        spinning->rotateVector = glm::vec3(0.0f);
        spinning->SetEnabled(false);
    }
    MakePiece(part);
}

engine::Rigidbody& VehicleBreakUp::MakePiece(engine::GameObject& piece) {
    auto* body = piece.GetComponent<engine::Rigidbody>();
    if (!body)
        body = piece.AddComponent<engine::Rigidbody>();
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetMass(partMass);
    body->SetDrag(partDrag);
    body->SetAngularDrag(partAngularDrag);
    _pieces.push_back(body);
    return *body;
}

void VehicleBreakUp::Throw(engine::Rigidbody& piece) {
    const engine::Transform& vehicle = transform();
    engine::Random& random = scene().Random();
    auto jittered = [&](float value) {
        return value * (1.0f + random.Range(-kickJitter, kickJitter));
    };

    const glm::vec3 right = vehicle.Right();
    const float side = glm::dot(piece.transform().Position() - vehicle.Position(), right);
    float outward = side > 0.0f ? 1.0f : -1.0f;
    if (std::abs(side) < kMiddleLine)
        outward = random.Range(0, 2) == 0 ? -1.0f : 1.0f;

    // One draw per statement: the operands of one expression may be evaluated in any order,
    // and each compiler would then hand the draws to different axes.
    const float kickOut = jittered(kick.x);
    const float kickUp = jittered(kick.y);
    const float kickBack = jittered(kick.z);
    const glm::vec3 velocity =
        right * (outward * kickOut) + vehicle.Up() * kickUp - vehicle.Forward() * kickBack;
    piece.SetVelocity(velocity);
    piece.SetAngularVelocity(
        {random.Range(-spin, spin), random.Range(-spin, spin), random.Range(-spin, spin)});
}

void VehicleBreakUp::Reflect(engine::Reflector& r) {
    r.Links("parts", parts);
    r.Value("partMass", partMass);
    r.Value("partDrag", partDrag);
    r.Value("partAngularDrag", partAngularDrag);
    r.Value("kick", kick);
    r.Value("kickJitter", kickJitter);
    r.Value("spin", spin);
    r.Require(partMass > 0.0f, "partMass", "must be above 0");
    r.Require(partDrag >= 0.0f, "partDrag", "must not be below 0");
    r.Require(partAngularDrag >= 0.0f, "partAngularDrag", "must not be below 0");
    r.Require(kickJitter >= 0.0f && kickJitter <= 1.0f, "kickJitter", "must be within 0..1");
    r.Require(spin >= 0.0f, "spin", "must not be below 0");
}

}  // namespace game
