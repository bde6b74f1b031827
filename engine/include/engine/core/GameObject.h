#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentKindMemo.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named node of the scene: tag, layer, active flag, one Transform and its components.
// Objects are created and destroyed only through the Scene, which owns them.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return *_scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    ObjectId Id() const { return _id; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Tags are numbers (see Tags.h); a game passes its own tag enumeration straight in.
    TagId Tag() const { return _tag; }
    void SetTag(TagId tag) { _tag = tag; }
    bool CompareTag(TagId tag) const { return _tag == tag; }
    template <class E>
    requires std::is_enum_v<E>
    void SetTag(E tag) { SetTag(static_cast<TagId>(tag)); }
    template <class E>
    requires std::is_enum_v<E>
    bool CompareTag(E tag) const { return CompareTag(static_cast<TagId>(tag)); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable/OnDisable (and Awake the first time) of every component whose effective
    // activity changes, in hierarchy order.
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }

    // Survives Scene::UnloadSceneObjects (the analytics and audio singletons).
    void DontDestroyOnLoad() { _persistent = true; }
    bool IsPersistent() const { return _persistent; }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Adds a component. On an active object outside instantiation it runs Awake and OnEnable
    // before returning.
    template <class T>
    T* AddComponent();

    template <class T>
    T* GetComponent() const;
    // Same, with a memo of which classes are T, for a caller that asks it of many objects.
    template <class T>
    T* GetComponent(ComponentKindMemo<T>& kinds) const;
    // Depth-first from this object (itself first), children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object, then its parent, up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The engine's component-adding path for content (the concrete type is known to the
    // factory that made it).
    Component* AddComponentInstance(std::unique_ptr<Component> component, uint8_t hooks,
                                    int executionOrder);

    template <class T>
    static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
            hooks |= kHookUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
            hooks |= kHookLateUpdate;
        }
        return hooks;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& scene, std::string name);

    template <class T, class Visit>
    static bool VisitDepthFirst(const GameObject& root, bool includeInactive,
                                ComponentKindMemo<T>& kinds, Visit&& visit);

    Scene* _scene;
    ObjectId _id;
    std::string _name;
    TagId _tag = Tags::kUntagged;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // set when the object enters the scene
    bool _destroyPending = false;
    bool _doomed = false;  // collected by the end-of-frame destroy pass
    bool _persistent = false;
    bool _inPool = false;  // parked by a pool; see Pools
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T*>(
        AddComponentInstance(std::make_unique<T>(), HooksOf<T>(), T::kExecutionOrder));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending)
            return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponent(ComponentKindMemo<T>& kinds) const {
    for (const auto& c : _components) {
        if (c->_destroyPending)
            continue;
        if (T* t = kinds.Cast(*c))
            return t;
    }
    return nullptr;
}

template <class T, class Visit>
bool GameObject::VisitDepthFirst(const GameObject& root, bool includeInactive,
                                 ComponentKindMemo<T>& kinds, Visit&& visit) {
    if (!includeInactive && !root._activeInHierarchy)
        return false;
    for (const auto& c : root._components) {
        if (c->_destroyPending)
            continue;
        if (auto* t = kinds.Cast(*c)) {
            if (visit(t))
                return true;
        }
    }
    for (Transform* child : root._transform.Children()) {
        if (VisitDepthFirst<T>(child->gameObject(), includeInactive, kinds, visit))
            return true;
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ComponentKindMemo<T> kinds;
    VisitDepthFirst<T>(*this, includeInactive, kinds, [&](T* t) {
        found = t;
        return true;
    });
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ComponentKindMemo<T> kinds;
    VisitDepthFirst<T>(*this, includeInactive, kinds, [&](T* t) {
        out.push_back(t);
        return false;
    });
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (!includeInactive && !o._activeInHierarchy)
            continue;
        if (T* c = o.GetComponent<T>())
            return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
