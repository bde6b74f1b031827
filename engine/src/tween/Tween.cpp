/*
 * Applies operations on a tween handle to the pooled record it names. The record is looked up
 * afresh on every call by index and generation, so once the tween has ended, or when the handle
 * has no owner, nothing is found: setters then change nothing and still return the handle for
 * chaining.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Tweens.h"

namespace engine {

TweenRecord* Tween::Record() const {
    return _owner ? _owner->Find(_index, _generation) : nullptr;
}

bool Tween::IsActive() const {
    // A destroyed component target is only noticed at the next advance; answer for it now.
    const TweenRecord* r = Record();
    return r != nullptr && _owner->TargetAlive(*r);
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Record())
        _owner->KillRecord(_index, *r, complete);
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Zero becomes one pass, since PlaySeconds would give 0 for it. A negative count is kept
        // and loops without end.
        r->loops = count == 0 ? 1 : count;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record())
        r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record())
        r->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Record())
        r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    // Null owner ids make Finish run the callback without checking that an owner is alive.
    return SetCallback(std::move(callback), ObjectId{}, ObjectId{});
}

Tween& Tween::SetCallback(TweenCallback callback, ObjectId owner, ObjectId ownerObject) {
    if (TweenRecord* r = Record()) {
        r->onComplete = std::move(callback);
        r->callbackOwner = owner;
        r->callbackOwnerObject = ownerObject;
    }
    return *this;
}

}  // namespace engine
