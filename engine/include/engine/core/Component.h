#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/ObjectId.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Reflector;
class Collider;
struct Collision;

// Hooks a component class overrides; the scene only calls Update and LateUpdate on classes
// that override them (detected at compile time by GameObject::AddComponent<T>).
enum ComponentHook : uint8_t {
    kHookUpdate = 1 << 0,
    kHookLateUpdate = 1 << 1,
};

// Base of every behaviour attached to a GameObject. One level of inheritance only: game
// classes derive from Component (or from one engine component such as Collider) and share
// behaviour by composition.
//
// Hook contracts (all on the main loop; override them as public members):
//   Awake        once, when the object is first active: at Instantiate (before it returns) or at
//                the first SetActive(true). Other objects of the same instantiation exist and
//                have their fields loaded, but may not have run Awake yet.
//   OnEnable     each time the component becomes active and enabled (after Awake).
//   Start        once, before the first Update, in the frame's update phase.
//   Update       every frame while active and enabled, in (kExecutionOrder, creation) order.
//   LateUpdate   every frame after delayed calls and tweens have run.
//   OnDisable    when it stops being active and enabled, and before OnDestroy.
//   OnDestroy    when its object is destroyed at the end of the frame (only if Awake ran).
//   Trigger/collision hooks: after a physics step, for the collider's object and, when the
//                collider hangs below a rigid body, for the body's object too.
//   OnParticleSystemStopped: a particle system on this object has finished.
// Structural changes inside any hook are safe: Destroy is deferred to the end of the frame,
// Instantiate runs Awake/OnEnable at once but Start waits for the next update phase.
//
// Links to the component's own object and subtree may be raw pointers (they die together).
// Links to anything else that are kept across frames must be Ref<T> (Ref.h).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Classes that must update before others (the aim predictor before the vehicle) lower it.
    static constexpr int kExecutionOrder = 0;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    ObjectId Id() const { return _id; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return _awoken; }

    // Lookups on the owning object, for brevity in game code.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Delayed calls: Invoke("Settled", 0.2f, &Player::Settled). The method is bound now; the
    // name is for CancelInvoke and log lines. Runs on scaled time; equal due times run in
    // scheduling order; dropped when this component is destroyed or its object starts a new
    // pooled life. A delayed call still runs while the object is inactive (as a timer would).
    template <class T>
    void Invoke(std::string_view name, float delaySeconds, void (T::*method)());
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(std::string_view name) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleSystemStopped() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Editor fields: one hook per class, used by the content loader (and by tools that
    // print or check content). Call the base class's Reflect first when deriving further.
    virtual void Reflect(Reflector& /*r*/) {}
    // The name content uses for this class ("Player", "BoxCollider").
    virtual const char* TypeName() const = 0;

private:
    friend class GameObject;
    friend class Scene;

    void ScheduleInvoke(std::string_view name, float delay, void (*thunk)(Component*, const void*),
                        const void* method, size_t methodSize);

    GameObject* _gameObject = nullptr;
    ObjectId _id;
    uint64_t _creationIndex = 0;
    uint8_t _hooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyPending = false;
    bool _queuedForStart = false;
    int _executionOrder = 0;
};

// Declares TypeName() for a component class: COMPONENT_TYPE(Player).
#define COMPONENT_TYPE(Class)                        \
public:                                              \
    static constexpr const char* kTypeName = #Class; \
    const char* TypeName() const override {          \
        return kTypeName;                            \
    }

template <class T>
void Component::Invoke(std::string_view name, float delaySeconds, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>);
    using Method = void (T::*)();
    auto thunk = [](Component* self, const void* stored) {
        Method m;
        std::memcpy(&m, stored, sizeof(Method));
        (static_cast<T*>(self)->*m)();
    };
    ScheduleInvoke(name, delaySeconds, thunk, &method, sizeof(Method));
}

}  // namespace engine
