/*
 * Makes a power box inert once it is touched, so that it can ride on the vehicle. PlayerEvents
 * calls Collected before passing the box to the Player.
 */
#include "game/player/PowerBox.h"

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

void PowerBox::Awake() {
    _myBody = GetComponent<engine::Rigidbody>();
    if (!_myBody)
        engine::Log::Error("PowerBox '", gameObject().Name(), "': no Rigidbody on the box");
}

void PowerBox::Collected() {
    // A kinematic body ignores forces and gravity, which would otherwise pull against the hop.
    if (_myBody)
        _myBody->SetKinematic(true);
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        sphere->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider>())
        box->SetEnabled(false);
}

void PowerBox::Reflect(engine::Reflector& r) {
    r.Enum("powerUp", powerUp);
    r.Links("collectP", collectP);
}

}  // namespace game
