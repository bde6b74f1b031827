#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {

// Owns every object of a running game, runs the frame and resolves ids.
//
// Rules for structural changes (also inside hooks):
//   - Destroy() marks the object (and its subtree) and frees it at the end of the frame; until
//     then it still resolves and its hooks still run, as in the frame it was destroyed.
//   - CreateObject()/instantiation inside a hook: Awake/OnEnable run at once; Start waits for
//     the next update phase; Update lists are never modified while they are being walked.
//   - Between BeginConstruction() and EndConstruction() new objects and components run no
//     hooks; EndConstruction runs Awake and OnEnable, object by object in hierarchy order, for
//     everything that was built and is active. The content loader builds templates this way.
class Scene {
public:
    explicit Scene(uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // One whole frame with the given real-time delta (see SceneSystem.h for the order).
    void Tick(float unscaledDelta);

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void BeginConstruction();
    void EndConstruction();
    bool IsConstructing() const { return _constructionDepth > 0; }

    // Destroys every object not marked DontDestroyOnLoad, at once (with their hooks), as a
    // scene change does before the next scene's content is instantiated.
    void UnloadSceneObjects();

    const std::vector<Transform*>& Roots() const { return _roots; }
    GameObject* Find(std::string_view name) const;  // first root-or-descendant with the name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // Ids. A destroyed object, or a pooled object that has started a new life since the id
    // was taken, resolves to null.
    bool IsAlive(ObjectId id) const;
    GameObject* ResolveObject(ObjectId id) const;
    Component* ResolveComponent(ObjectId id) const;
    // Gives the object and its descendants new generations (pools call it on spawn).
    void Renew(GameObject& object);

    // Frame state.
    engine::Time& Time() { return _time; }
    const engine::Time& Time() const { return _time; }
    engine::Input& Input() { return _input; }
    const engine::Input& Input() const { return _input; }
    engine::Random& Random() { return _random; }
    Timers& DelayedCalls() { return _timers; }

    // Systems: created on first request, destroyed with the scene, in reverse creation order.
    // Each frame phase walks them in the fixed order of SystemOrder.h, not creation order. A
    // system created during a walk takes part in it when its place is later in that order.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // Application events (the frontend delivers them); reach every active component.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // Counts, for the debug overlay and benchmarks.
    size_t ObjectCount() const { return _liveObjects; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Slot {
        void* ptr = nullptr;
        uint32_t generation = 1;
        bool isComponent = false;
        uint32_t nextFree = 0;
    };

    ObjectId AllocateSlot(void* ptr, bool isComponent);
    void FreeSlot(ObjectId id);

    void ComponentAdded(Component& c);
    void AwakeObject(GameObject& object);
    void RefreshActivity(GameObject& object, bool parentActive);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    void LayerChanged(GameObject& object);

    void RunStarts();
    void RunUpdates(uint8_t hook);
    void MergePendingHookLists();
    void FlushDestroys();
    void DestroyComponentNow(Component& c);
    void CollectDoomed(GameObject& root, std::vector<GameObject*>& out);
    SceneSystem* FindSystemByType(std::type_index type) const;
    SceneSystem& AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system, int order);
    // Calls `visit` on every system in SystemOrder, safe against systems created meanwhile.
    template <class Visit>
    void ForEachSystem(Visit&& visit);

    engine::Time _time;
    engine::Input _input;
    engine::Random _random;
    Timers _timers;

    std::vector<Slot> _slots;
    uint32_t _freeHead = 0;
    size_t _liveObjects = 0;
    std::vector<Transform*> _roots;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;

    // Update and LateUpdate lists, sorted by (execution order, creation index); additions
    // wait in the pending lists until the next merge so walks are never disturbed.
    std::vector<Component*> _updateList;
    std::vector<Component*> _lateUpdateList;
    std::vector<Component*> _pendingUpdate;
    std::vector<Component*> _pendingLateUpdate;
    std::vector<Component*> _startQueue;

    std::vector<GameObject*> _constructed;
    int _constructionDepth = 0;
    uint64_t _nextCreationIndex = 1;
    bool _tearingDown = false;

    struct OrderedSystem {
        int order;
        SceneSystem* system;
    };
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;  // created
    std::vector<OrderedSystem> _systemOrder;  // by (order, creation): how phases walk them
    std::vector<size_t*> _systemWalks;        // the positions of walks under way, innermost last
};

template <class T>
T& Scene::System() {
    if (auto* s = FindSystemByType(typeid(T)))
        return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(typeid(T), std::make_unique<T>(*this), SystemOrderOf<T>()));
}

template <class T>
T* Scene::FindSystem() const {
    return static_cast<T*>(FindSystemByType(typeid(T)));
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Transform* root : _roots) {
        if (T* c = root->gameObject().GetComponentInChildren<T>(includeInactive))
            return c;
    }
    return nullptr;
}

}  // namespace engine
