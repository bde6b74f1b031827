#include "game/player/Gate.h"

#include <cmath>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraController.h"
#include "game/player/GatePartners.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/words/ChildSlots.h"

namespace game {

namespace {

// The description bobs between its rest height and this local y.
constexpr float kBobHeight = 0.74f;
constexpr float kBobDuration = 1.1f;
// Every gate of the level exists and has been placed by then.
constexpr float kReferencesDelay = 0.25f;
// A text fades out between these distances from the camera: past the far one it shows as the
// designer made it, nearer than the near one it is gone (the camera is about to pass it).
constexpr float kTextFadeFar = 7.0f;
constexpr float kTextFadeNear = 4.5f;
constexpr glm::vec3 kFlattenedScale{2.02f, 0.0f, 2.0f};
constexpr float kFlattenDuration = 0.25f;

const char* TitleFor(Constants::GateType type) {
    switch (type) {
        case Constants::GateType::GainFireRate:
        case Constants::GateType::LoseFireRate:
            return "SPEED";
        case Constants::GateType::GainPower:
        case Constants::GateType::LosePower:
            return "POWER";
        case Constants::GateType::GainRange:
        case Constants::GateType::LoseRange:
            return "RANGE";
    }
    ThrowOutOfRange("GateType", static_cast<int32_t>(type));
}

// The component of class T on child `index` of the gate; a missing part is logged by name
// (the gate then simply goes without it).
template <class T>
T* PartOn(const engine::GameObject& gate, int index) {
    engine::Transform* child = gate.transform().GetChild(index);
    T* part = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!part) {
        engine::Log::Error("Gate '", gate.Name(), "': child ", index, " has no ", T::kTypeName);
    }
    return part;
}

// Leans a text like the camera and fades it near the camera; `alpha` is its own alpha.
void Present(engine::TextMesh* text, float alpha, glm::quat lean, glm::vec3 eye) {
    if (!text)
        return;
    text->transform().SetLocalRotation(lean);
    const float distance = glm::distance(text->transform().Position(), eye);
    const float t = engine::Clamp01((distance - kTextFadeNear) / (kTextFadeFar - kTextFadeNear));
    text->SetAlpha(alpha * t * t * (3.0f - 2.0f * t));
}

}  // namespace

// ---------------------------------------------------------------- creation

void Gate::Awake() {
    Setup();
    Animate();
    Invoke("GetReferences", kReferencesDelay, &Gate::GetReferences);
}

void Gate::Setup() {
    _description = PartOn<engine::TextMesh>(gameObject(), GateSlots::kDescription);
    _panel = PartOn<engine::MeshRenderer>(gameObject(), GateSlots::kPanel);
    _gateSr = PartOn<engine::SpriteRenderer>(gameObject(), GateSlots::kSign);
    _gateText = PartOn<engine::TextMesh>(gameObject(), GateSlots::kTitle);
    _motes = GetComponentInChildren<engine::ParticleSystem>();

    const char* title = TitleFor(type);
    if (_gateText) {
        _gateText->text = title;
        _gateTextAlpha = _gateText->Alpha();
    }
    if (_description)
        _descriptionAlpha = _description->Alpha();
}

void Gate::Animate() {
    auto& tweens = scene().System<engine::Tweens>();
    if (_description) {
        tweens.LocalMoveY(_description->transform(), kBobHeight, kBobDuration)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (!moving)
        return;

    engine::Transform& t = transform();
    const glm::vec3 p = t.LocalPosition();
    engine::Tween slide;
    switch (moveD) {
        case Constants::Direction::plusX:
            slide = tweens.LocalMoveX(t, p.x + moveA, moveDuration);
            break;
        case Constants::Direction::minusX:
            slide = tweens.LocalMoveX(t, p.x - moveA, moveDuration);
            break;
        case Constants::Direction::plusZ:
            slide = tweens.LocalMoveZ(t, p.z + moveA, moveDuration);
            break;
        case Constants::Direction::minusZ:
            slide = tweens.LocalMoveZ(t, p.z - moveA, moveDuration);
            break;
        default:
            ThrowOutOfRange("Direction", static_cast<int32_t>(moveD));
    }
    slide.SetLoops(-1, engine::LoopType::Yoyo);
}

void Gate::GetReferences() {
    GameController* controller = GameController::Instance;
    if (!controller)
        return;
    if (game::Player* player = controller->Player())
        _p = &player->transform();

    // Partners are judged from where the gates stand now, sliding ones included; of several
    // candidates the last in the level's list wins.
    Gate* partner = nullptr;
    if (game::Level* level = controller->CurrentLevel()) {
        const engine::SplineComputer* track = level->MainSpline();
        partner = GatePartners::Find(*this, level->allGates, track ? &track->Spline() : nullptr);
    }
    nearbyGate = partner;
}

// ---------------------------------------------------------------- per frame

void Gate::Update() {
    GameController* controller = GameController::Instance;
    CameraController* rig = controller ? controller->camController.Get() : nullptr;
    engine::Camera* camera = rig ? rig->mainCam() : nullptr;
    if (!camera)
        return;
    const glm::quat lean = engine::Euler(camera->transform().LocalEulerAngles().x, 0.0f, 0.0f);
    const glm::vec3 eye = camera->transform().Position();
    Present(_description, _descriptionAlpha, lean, eye);
    Present(_gateText, _gateTextAlpha, lean, eye);
}

// ---------------------------------------------------------------- using the gate up

void Gate::Deactivate(bool alsoDisable) {
    if (_disabled)
        return;
    _disabled = true;
    if (auto* collider = GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    if (Gate* partner = nearbyGate.Get())
        partner->Deactivate(false);
    if (_motes)
        _motes->Stop();
    if (alsoDisable)
        gameObject().SetActive(false);
}

void Gate::Disable() {
    if (_disabled)
        return;
    _disabled = true;
    if (auto* collider = GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    auto& tweens = scene().System<engine::Tweens>();
    tweens.Kill(transform());
    tweens.Scale(transform(), kFlattenedScale, kFlattenDuration);
}

void Gate::OnDisable() {
    // Also runs while the scene is torn down: do not create the tween system then.
    auto* tweens = scene().FindSystem<engine::Tweens>();
    if (!tweens)
        return;
    tweens->Kill(transform());
    if (_description)
        tweens->Kill(_description->transform());
}

void Gate::Reflect(engine::Reflector& r) {
    r.Enum("moveD", moveD);
    r.Value("moveA", moveA);
    r.Link("nearbyGate", nearbyGate);
    r.Enum("type", type);
    r.Value("moving", moving);
    r.Value("moveDuration", moveDuration);
    r.Value("_useArrows", _useArrows);
    // A sweep of no length would snap the gate to its far end once and leave it there.
    r.Require(!moving || moveDuration > 0.0f, "moveDuration",
              "must be above zero on a moving gate");
}

}  // namespace game
