#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class Tweens;
struct TweenRecord;

enum class LoopType : uint8_t {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // passes alternate; the way back mirrors the way there (same curve, reversed)
};

// A completion callback: a small callable (a lambda capturing `this` and a value or two).
using TweenCallback = InlineFunction<void(), 48>;

// A handle to one tween: a small value that stays safe to keep and to call after the tween
// has ended (it then reports inactive and ignores every call). Setters return the handle so
// they chain:
//   tweens.LocalMoveY(t, 0.74f, 1.1f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
// Settings take effect from the next tween phase; set them in the frame the tween is created.
// A handle must not outlive the scene whose Tweens made it.
class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes, is killed or loses its target.
    bool IsActive() const;

    // Stops the tween. With complete, first sets the value the whole loop set ends on (the
    // start value after an even number of yoyo passes, else the end value; the end value for
    // endless loops) and runs the completion callback. A tween whose target is gone is only
    // dropped. Safe inside any hook and inside tween callbacks.
    void Kill(bool complete = false);

    // count = number of one-way passes; -1 (any negative) loops forever and never completes;
    // 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; the start value is read when the delay has elapsed.
    Tween& SetDelay(float seconds);
    // Unscaled tweens advance on real time and keep running while the time scale is 0.
    Tween& SetUpdate(bool unscaled);

    // Runs once, in the tween phase, right after the last value is set (or inside
    // Kill(true)). The tween is already inactive while it runs; killing tweens and creating
    // new ones there is safe (new ones first advance in the next frame).
    Tween& OnComplete(TweenCallback callback);
    // The same with a member function; on a component it is skipped if the component (or its
    // object's pooled life) is gone by then: OnComplete(*this, &Player::Landed).
    template <class T>
    Tween& OnComplete(T& owner, void (T::*method)());

private:
    friend class Tweens;

    Tween(Tweens* owner, uint32_t index, uint32_t generation)
        : _owner(owner), _index(index), _generation(generation) {}
    TweenRecord* Record() const;
    Tween& SetCallback(TweenCallback callback, ObjectId owner, ObjectId ownerObject);

    Tweens* _owner = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

template <class T>
Tween& Tween::OnComplete(T& owner, void (T::*method)()) {
    TweenCallback call = [target = &owner, method] { (target->*method)(); };
    if constexpr (std::is_base_of_v<Component, T>) {
        return SetCallback(std::move(call), owner.Id(), owner.gameObject().Id());
    } else {
        return SetCallback(std::move(call), ObjectId{}, ObjectId{});
    }
}

}  // namespace engine
