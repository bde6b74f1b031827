#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Scene;

// What one tween changes and how: a value read through a getter and written through a
// setter, a jump, a shake, a text reveal. The tween runtime owns the timing (delay, loops,
// ease) and calls the driver only while the tween's target is alive.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // Reads the start value. Called once, in the tween phase of the first frame in which the
    // delay has elapsed (or by Kill(complete) if the tween had not started yet).
    virtual void Begin(Scene& scene) = 0;

    // Writes the value for one point of a pass. `linear` is the pass's time fraction 0..1,
    // already mirrored on a yoyo's way back; `eased` is the ease applied to it (Back and
    // Elastic leave 0..1 on the way). The runtime passes exactly (1, 1) for the end value and
    // (0, 0) for the start value, and drivers must then write those values exactly.
    virtual void Apply(float eased, float linear) = 0;
};

// Inline room for one driver inside a tween record, so creating a tween allocates nothing.
// The record never moves, so neither does the driver.
class TweenDriverSlot {
public:
    static constexpr size_t kCapacity = 160;

    TweenDriverSlot() = default;
    TweenDriverSlot(const TweenDriverSlot&) = delete;
    TweenDriverSlot& operator=(const TweenDriverSlot&) = delete;
    ~TweenDriverSlot() { Reset(); }

    template <class D, class... A>
    D& Emplace(A&&... args) {
        static_assert(std::is_base_of_v<TweenDriver, D>);
        static_assert(sizeof(D) <= kCapacity,
                      "tween driver too large: make the getter and setter capture less");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        Reset();
        D* d = ::new (static_cast<void*>(_storage)) D(std::forward<A>(args)...);
        _driver = d;
        return *d;
    }

    void Reset() {
        if (_driver) {
            TweenDriver* d = _driver;
            _driver = nullptr;
            d->~TweenDriver();
        }
    }

    TweenDriver* operator->() const { return _driver; }
    explicit operator bool() const { return _driver != nullptr; }

private:
    alignas(std::max_align_t) unsigned char _storage[kCapacity];
    TweenDriver* _driver = nullptr;
};

}  // namespace engine
