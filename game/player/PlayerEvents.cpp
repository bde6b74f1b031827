/*
 * Turns the vehicle's physics contacts into calls on the Player that Awake finds. A trigger
 * contact is sorted by the tag of the object touched, while a brick collision first runs the
 * Player's crash test, whose answer decides how much of the structure gives way. With no Player
 * found, both handlers do nothing.
 */
#include "game/player/PlayerEvents.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/audio/AudioController.h"
#include "game/firing/Brick.h"
#include "game/firing/Structure.h"
#include "game/player/Gate.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/words/Tags.h"

namespace game {

namespace {

// A position for the log, two decimals per axis: "(-7.00, 0.25, 0.00)".
std::string FormatVector(glm::vec3 v) {
    // snprintf cuts the text at 95 characters plus the terminator, so huge coordinates shorten the
    // log line instead of overrunning the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// Level content must give every tagged object its component; say which one lacks it.
template <class T>
void MissingComponent(const engine::GameObject& object) {
    engine::Log::Error("'", object.Name(), "' is tagged \"", TagName(object.Tag()),
                       "\" but has no ", T::kTypeName);
}

}  // namespace

void PlayerEvents::Awake() {
    _player = GetComponentInParent<Player>();
    if (!_player)
        engine::Log::Error("PlayerEvents on '", gameObject().Name(), "': no Player on it or above");
}

void PlayerEvents::OnTriggerEnter(engine::Collider& other) {
    if (!_player)
        return;
    engine::GameObject& marker = other.gameObject();
    if (marker.CompareTag(Tag::LevelStart)) {
        engine::Log::Info("Hit level start");
        engine::Log::Info(FormatVector(transform().Position()));
        other.SetEnabled(false);
        _player->Stop(true);
    }
    if (marker.CompareTag(Tag::LevelEnd)) {
        other.SetEnabled(false);
        _player->ReachedSplineEnd();
    }
    if (marker.CompareTag(Tag::StopFiring)) {
        other.SetEnabled(false);
        _player->StopFiring();
    }
    if (marker.CompareTag(Tag::Turn)) {
        other.SetEnabled(false);
        _player->HitTurn();
    }
    if (marker.CompareTag(Tag::Gate)) {
        // The gate's collider stays on here: passing the gate uses it up.
        if (AudioController* audio = AudioController::Instance)
            audio->PlayGateSound();
        // GatePass applies the gate's effect first and deactivates the gate last.
        if (Gate* gate = marker.GetComponent<Gate>())
            _player->GatePass(gate);
        else
            MissingComponent<Gate>(marker);
    }
    if (marker.CompareTag(Tag::PowerBox)) {
        if (PowerBox* box = marker.GetComponent<PowerBox>()) {
            // The box must be inert before the handover, because it then hops along with the
            // vehicle and live colliders could touch it again.
            box->Collected();
            _player->CollectPowerBox(box);
        } else {
            MissingComponent<PowerBox>(marker);
        }
    }
}

void PlayerEvents::OnCollisionEnter(const engine::Collision& collision) {
    if (!_player || !collision.gameObject->CompareTag(Tag::Brick))
        return;
    // The crash test comes first: it reads the bricks in the height sensor as they are now.
    const bool crashed = _player->CheckCollision();
    Brick* brick = collision.gameObject->GetComponent<Brick>();
    // The crash test has already run, so a tagged object without the component can still crash the
    // vehicle; only the structure's fall is skipped.
    if (!brick) {
        MissingComponent<Brick>(*collision.gameObject);
        return;
    }
    // One brick in the sensor gives false and frees just this brick; two give true. After a crash
    // the answer stays true even with an empty sensor, so bricks the wreck touches still bring
    // down their structures.
    if (crashed) {
        if (auto* structure = collision.gameObject->GetComponentInParent<Structure>())
            structure->Collapse();
    } else {
        brick->Hit(true, true);
    }
}

}  // namespace game
