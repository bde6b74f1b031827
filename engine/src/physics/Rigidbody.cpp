/*
 * Holds a body's settings and forwards them to the simulation. Settings live in the component's
 * own fields; each setter stores its value and then, if the body is in a world, tells that world
 * to take it over. Velocities live in one of two places: in the Bullet body while there is a
 * record, otherwise in the fields here. OnEnable hands the body to the scene's PhysicsWorld and
 * OnDisable takes it out again, so forces have an effect only in between, and only on a body that
 * is not kinematic.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BodyFactors.h"
#include "BulletMath.h"
#include "PhysicsRecord.h"
#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Callers return when this is false, before the value is stored or reaches Bullet, where a NaN
// would spread from one body to others through the solver. `what` names the quantity in the log
// line.
bool Rigidbody::CheckFinite(glm::vec3 v, const char* what) const {
    if (IsFinite(v))
        return true;
    Log::Error("Rigidbody on '", gameObject().Name(), "': ", what, " is not finite; ignored");
    return false;
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too; infinity passes the comparison and is caught by isfinite. The old mass stays in
    // force.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '", gameObject().Name(), "': mass must be positive, got ", mass);
        return;
    }
    _mass = mass;
    if (_world)
        _world->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // Zero is a valid drag, unlike a zero mass, hence >= here.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody on '", gameObject().Name(), "': drag must not be negative, got ",
                   drag);
        return;
    }
    _drag = drag;
    if (_world)
        _world->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
        Log::Error("Rigidbody on '", gameObject().Name(),
                   "': angular drag must not be negative, got ", angularDrag);
        return;
    }
    _angularDrag = angularDrag;
    if (_world)
        _world->BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the current value again must not reach the lines below, which would clear the stored
    // velocities.
    if (kinematic == _isKinematic)
        return;
    _isKinematic = kinematic;
    // Cleared on a change in either direction, and before the world is told, so BodyTypeChanged
    // finds no leftover motion in these fields.
    _velocity = glm::vec3(0.0f);
    _angularVelocity = glm::vec3(0.0f);
    if (_world)
        _world->BodyTypeChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_world)
        _world->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    // Without a Bullet body the stored flags are enough for now. Past this point _world is used
    // unchecked: a record implies a world.
    if (!_record)
        return;
    _world->BodySettingsChanged(*this);
    // A sleeping body would not react to an axis that has just been freed, so it is woken after
    // the new settings are passed on.
    WakeUp();
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    _detectionMode = mode;
    if (_world)
        _world->BodySettingsChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    return _record ? ToGlm(_record->Rigid()->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (!CheckFinite(velocity, "velocity"))
        return;
    // Bullet's velocity setters ignore the body's linear and angular factors, so the constraints
    // are applied by hand, here and in SetAngularVelocity.
    const glm::vec3 allowed = velocity * LinearFactor(_constraints);
    if (!_record) {
        _velocity = allowed;
        return;
    }
    _record->Rigid()->setLinearVelocity(ToBullet(allowed));
    // Kept in line with the body's velocity, as in AddForce and Sleep; otherwise the record would
    // still hold the speed from before this call.
    _record->velocityBeforeStep = allowed;
    WakeUp();
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _record ? ToGlm(_record->Rigid()->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 angularVelocity) {
    if (!CheckFinite(angularVelocity, "angular velocity"))
        return;
    const glm::vec3 allowed = angularVelocity * AngularFactor(_constraints);
    if (!_record) {
        _angularVelocity = allowed;
        return;
    }
    _record->Rigid()->setAngularVelocity(ToBullet(allowed));
    WakeUp();
}

// Changes the velocity at once instead of using Bullet's force accumulator, so Velocity() shows
// the result right after the call. Force and Impulse are divided by the mass, the other two modes
// are not; Force and Acceleration are spread over one fixed step. With mass 2, a step of 0.02 and
// a force of 100 on a free axis, the speed grows by 1 for Force, 50 for Impulse, 2 for
// Acceleration and 100 for VelocityChange.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!CheckFinite(force, "force"))
        return;
    if (!_record || _isKinematic)
        return;
    btRigidBody& body = *_record->Rigid();
    const float dt = _world->FixedDeltaTime();
    // Needed only by the two modes that set the velocity directly; Bullet's impulse calls apply
    // the factor held in the body themselves.
    const glm::vec3 free = LinearFactor(_constraints);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralImpulse(ToBullet(force * dt));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force * dt * free));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force * free));
            break;
    }
    _record->velocityBeforeStep = ToGlm(body.getLinearVelocity());
    // Bullet does not move a sleeping body, so without this the new velocity would wait until
    // something else woke it. It also restarts the timer that leads to sleep.
    body.activate(true);
}

// The angular twin of AddForce, with the same four modes. Force and Impulse go through the inverse
// inertia tensor, so one torque can turn a body at different rates about different axes.
// velocityBeforeStep holds linear velocity, so it needs no update here.
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque"))
        return;
    if (!_record || _isKinematic)
        return;
    btRigidBody& body = *_record->Rigid();
    const float dt = _world->FixedDeltaTime();
    const glm::vec3 free = AngularFactor(_constraints);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorqueImpulse(ToBullet(torque * dt));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(ToBullet(torque));
            break;
        case ForceMode::Acceleration:
            body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque * dt * free));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ToBullet(torque * free));
            break;
    }
    body.activate(true);
}

void Rigidbody::Sleep() {
    if (!_record || _isKinematic)
        return;
    btRigidBody& body = *_record->Rigid();
    // Zeroed first, or the body would carry on at its old speed when next woken.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // The forced variant sets the state even on a body whose deactivation is disabled, where
    // setActivationState would leave it unchanged.
    body.forceActivationState(ISLAND_SLEEPING);
    _record->velocityBeforeStep = glm::vec3(0.0f);
}

void Rigidbody::WakeUp() {
    if (_record && !_isKinematic)
        _record->Rigid()->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return _record && _record->Rigid()->getActivationState() == ISLAND_SLEEPING;
}

namespace {

// Constraints combine flags (a standing brick is FreezePositionX + FreezePositionZ +
// FreezeRotation), so content lists flag names: ["FreezePositionX", "FreezeRotation"].
void ReflectConstraints(Reflector& r, RigidbodyConstraints& constraints) {
    const auto& entries = EnumInfo<RigidbodyConstraints>::entries;
    const int32_t bits = static_cast<int32_t>(constraints);
    std::vector<std::string> names;  // the current value, so an absent key keeps it
    for (const EnumEntry& e : entries) {
        // Clearing the lowest set bit leaves zero only for a single flag: 4 & 3 is 0, but 6 & 5 is
        // 4. Combined entries are therefore written out flag by flag, though their names are still
        // accepted on loading.
        const bool singleFlag = e.value != 0 && (e.value & (e.value - 1)) == 0;
        if (singleFlag && (bits & e.value))
            names.emplace_back(e.name);
    }
    r.Value("constraints", names);
    if (!r.IsLoading())
        return;
    // Starts from zero, so a loaded list replaces the old flags instead of adding to them, and an
    // empty list clears them. Repeated or overlapping names do no harm.
    int32_t loaded = 0;
    std::string unknown;
    for (const std::string& name : names) {
        auto it = std::find_if(std::begin(entries), std::end(entries),
                               [&](const EnumEntry& e) { return e.name == name; });
        if (it == std::end(entries)) {
            // Collects every bad name, quoted and separated by commas, so that one message reports
            // them all.
            unknown += (unknown.empty() ? "'" : ", '") + name + "'";
        } else {
            loaded |= it->value;
        }
    }
    r.Require(unknown.empty(), "constraints", "unknown flag " + unknown);
    constraints = static_cast<RigidbodyConstraints>(loaded);
}

}  // namespace

// Reads straight into the fields, past the setters, so the ranges are checked again at the end,
// once the values are in.
void Rigidbody::Reflect(Reflector& r) {
    r.Value("mass", _mass);
    r.Value("drag", _drag);
    r.Value("angularDrag", _angularDrag);
    r.Value("isKinematic", _isKinematic);
    r.Value("useGravity", _useGravity);
    r.Value("sleepAtStart", _sleepAtStart);
    ReflectConstraints(r, _constraints);
    r.Enum("collisionDetectionMode", _detectionMode);
    // Depends on isKinematic having been read above: a kinematic body may have any mass.
    r.Require(_isKinematic || _mass > 0.0f, "mass", "must be greater than zero on a dynamic body");
    r.Require(_drag >= 0.0f, "drag", "must not be negative");
    r.Require(_angularDrag >= 0.0f, "angularDrag", "must not be negative");
}

void Rigidbody::OnEnable() {
    scene().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the stored world instead of looking the system up again, so a body that is in no world
    // is left alone.
    if (_world)
        _world->RemoveBody(*this);
}

}  // namespace engine
