#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity>
class InlineFunction;

// A callable held in fixed inline storage, so keeping one never touches the heap. Tween
// records keep their completion callbacks in one, which lets a warmed-up pool of records run
// with no allocation at all. A callable larger than Capacity fails to compile: capture a
// pointer or an id instead of a whole object. Move-only; a moved-from function is empty.
template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr size_t kCapacity = Capacity;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                       std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    template <class F>
    void Emplace(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "callable too large for its inline storage: capture a pointer or an id");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "callable over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Fn>,
                      "callable must move without throwing");
        Reset();
        ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(f));
        _ops = &kOps<Fn>;
    }

    void Reset() {
        if (_ops) {
            const Ops* ops = _ops;
            _ops = nullptr;
            ops->destroy(_storage);
        }
    }

    explicit operator bool() const { return _ops != nullptr; }

    R operator()(Args... args) { return _ops->invoke(_storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* to, void* from);  // move-constructs into `to` and destroys `from`
        void (*destroy)(void*);
    };

    template <class Fn>
    static R Invoke(void* self, Args&&... args) {
        return std::invoke(*static_cast<Fn*>(self), std::forward<Args>(args)...);
    }
    template <class Fn>
    static void Move(void* to, void* from) {
        ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
        static_cast<Fn*>(from)->~Fn();
    }
    template <class Fn>
    static void Destroy(void* self) {
        static_cast<Fn*>(self)->~Fn();
    }
    template <class Fn>
    static constexpr Ops kOps{&Invoke<Fn>, &Move<Fn>, &Destroy<Fn>};

    void TakeFrom(InlineFunction& other) {
        if (!other._ops)
            return;
        other._ops->move(_storage, other._storage);
        _ops = other._ops;
        other._ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
