#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// A link to a component, object or transform that is safe to keep across frames: Get()
// returns null once the target is destroyed, or once a pooled object it belongs to has been
// despawned and spawned again (a new life).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    Ref(T& target) { Set(&target); }

    T* Get() const {
        if (!_target)
            return nullptr;
        if (!_scene->IsAlive(_object))
            return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!_scene->IsAlive(_component))
                return nullptr;
        }
        return _target;
    }
    T* operator->() const {
        T* t = Get();
        ENGINE_ASSERT(t != nullptr, "dereferenced a Ref whose target is gone");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    // The raw target as last set, alive or not (for identity comparisons only).
    T* Raw() const { return _target; }
    void Reset() { *this = Ref(); }

private:
    void Set(T* target) {
        _target = target;
        if (!target)
            return;
        if constexpr (std::is_base_of_v<Component, T>) {
            _scene = &target->scene();
            _component = target->Id();
            _object = target->gameObject().Id();
        } else if constexpr (std::is_same_v<T, GameObject>) {
            _scene = &target->scene();
            _object = target->Id();
        } else {
            static_assert(std::is_same_v<T, Transform>,
                          "Ref holds components, objects or transforms");
            _scene = &target->gameObject().scene();
            _object = target->gameObject().Id();
        }
    }

    T* _target = nullptr;
    Scene* _scene = nullptr;
    ObjectId _object;
    ObjectId _component;
};

}  // namespace engine
