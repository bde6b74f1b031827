/*
 * Runs the life of objects and components: creation, Awake and OnEnable, one Start, the per-frame
 * updates and deferred destruction. Each has an id made of a slot index and a generation, so an
 * old id stops resolving once its slot is freed. Tick drives the frame in a fixed order. Hooks may
 * create, enable or destroy things at any point, so work lists are walked by index, new components
 * wait in pending lists and destruction is queued for FlushDestroys.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
Scene::Scene(uint64_t seed) : _random(seed) {
    _slots.emplace_back();  // index 0 is the null id
}

Scene::~Scene() {
    // Set first, so that activity changes made by the last hooks run no further OnEnable or
    // OnDisable through RefreshActivity.
    _tearingDown = true;
    // Destroy everything through the normal path so OnDisable/OnDestroy run and systems
    // drop their references; hooks may create or destroy more, so repeat until empty.
    for (int round = 0; round < 8 && !_roots.empty(); ++round) {
        for (Transform* root : std::vector<Transform*>(_roots))
            Destroy(root->gameObject());
        FlushDestroys();
    }
    // The plain pointers go before the systems they point to. Systems are then destroyed newest
    // first, so one can still use those added before it.
    _systemOrder.clear();
    while (!_systems.empty())
        _systems.pop_back();
}

// Registers its index in _systemWalks so that AddSystem, when called from a visit, can shift it.
// Walks may nest: each guard pops its own entry, even when a visit throws.
template <class Visit>
void Scene::ForEachSystem(Visit&& visit) {
    struct WalkGuard {
        std::vector<size_t*>& walks;
        ~WalkGuard() { walks.pop_back(); }
    };
    size_t i = 0;
    _systemWalks.push_back(&i);
    WalkGuard guard{_systemWalks};
    for (; i < _systemOrder.size(); ++i)
        visit(*_systemOrder[i].system);
}

// ---------------------------------------------------------------- slots and ids

ObjectId Scene::AllocateSlot(void* ptr, bool isComponent) {
    uint32_t index;
    // Index 0 is never handed out, so 0 can also mark the end of the free list. A reused slot
    // keeps the generation that FreeSlot has already raised.
    if (_freeHead != 0) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[index];
    s.ptr = ptr;
    s.isComponent = isComponent;
    s.nextFree = 0;
    return {index, s.generation};
}

void Scene::FreeSlot(ObjectId id) {
    Slot& s = _slots[id.index];
    s.ptr = nullptr;
    // Makes earlier ids for this slot stale: an id with generation 4 no longer matches a slot at
    // 5.
    ++s.generation;
    s.nextFree = _freeHead;
    _freeHead = id.index;
}

// Something queued for destruction still counts as alive; its id fails only after FlushDestroys
// has freed the slot.
bool Scene::IsAlive(ObjectId id) const {
    return id.index != 0 && id.index < _slots.size() &&
           _slots[id.index].generation == id.generation && _slots[id.index].ptr != nullptr;
}

GameObject* Scene::ResolveObject(ObjectId id) const {
    // The slot pointer is untyped, so the kind must be checked before the cast.
    if (!IsAlive(id) || _slots[id.index].isComponent)
        return nullptr;
    return static_cast<GameObject*>(_slots[id.index].ptr);
}

Component* Scene::ResolveComponent(ObjectId id) const {
    if (!IsAlive(id) || !_slots[id.index].isComponent)
        return nullptr;
    return static_cast<Component*>(_slots[id.index].ptr);
}

// Gives an object and its descendants new ids in the same slots, so ids held elsewhere stop
// resolving while pointers stay valid. Component ids are unchanged, but delayed calls scheduled
// under the old object id are dropped, since RunDue checks that id too.
void Scene::Renew(GameObject& object) {
    Slot& s = _slots[object._id.index];
    ++s.generation;
    object._id.generation = s.generation;
    for (Transform* child : object.transform().Children())
        Renew(child->gameObject());
}

// ---------------------------------------------------------------- creation

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // The scene owns the object through this raw pointer until FlushDestroys deletes it.
    auto* object = new GameObject(*this, std::move(name));
    object->_id = AllocateSlot(object, false);
    ++_liveObjects;
    if (parent) {
        object->_transform._parent = parent;
        parent->_children.push_back(&object->_transform);
        // A new object has no components yet, so its activity can be copied from the parent
        // without running hooks.
        object->_activeInHierarchy = parent->gameObject()._activeInHierarchy;
    } else {
        _roots.push_back(&object->_transform);
        object->_activeInHierarchy = true;
    }
    if (IsConstructing())
        _constructed.push_back(object);
    return *object;
}

void Scene::ComponentAdded(Component& c) {
    c._id = AllocateSlot(&c, true);
    c._creationIndex = _nextCreationIndex++;
    // New components wait in pending lists, because inserting into the sorted lists would shift
    // entries under a running RunUpdates.
    if (c._hooks & kHookUpdate)
        _pendingUpdate.push_back(&c);
    if (c._hooks & kHookLateUpdate)
        _pendingLateUpdate.push_back(&c);
    GameObject& object = c.gameObject();
    if (IsConstructing()) {
        // Search from the back: the object gaining a component is nearly always the one
        // created last, so building a large tree stays linear.
        if (std::find(_constructed.rbegin(), _constructed.rend(), &object) == _constructed.rend()) {
            // This also lists objects that existed before construction began, so their new
            // components wake in EndConstruction.
            _constructed.push_back(&object);
        }
        return;
    }
    if (object._activeInHierarchy) {
        // Set before the call, so that an Awake which switches its object off and on again is not
        // run a second time.
        c._awoken = true;
        c.Awake();
        // Awake may have disabled or destroyed the component or deactivated the object, so all
        // three are tested afterwards.
        if (c._enabled && object._activeInHierarchy && !c._destroyPending)
            EnableComponent(c);
    }
}

void Scene::BeginConstruction() {
    ++_constructionDepth;
}

void Scene::EndConstruction() {
    ENGINE_ASSERT(_constructionDepth > 0, "EndConstruction without BeginConstruction");
    // Constructions nest: after two begins, the first end leaves the depth at 1 and wakes nothing,
    // and the second wakes everything built.
    if (--_constructionDepth > 0)
        return;
    std::vector<GameObject*> built;
    // Swapped out so that a hook which starts a construction of its own fills a fresh list.
    built.swap(_constructed);
    std::vector<ObjectId> ids;
    ids.reserve(built.size());
    // Ids are taken before any hook runs, because they can tell later whether an object still
    // exists without touching its pointer.
    for (GameObject* o : built)
        ids.push_back(o->Id());
    for (size_t i = 0; i < built.size(); ++i) {
        // A hook of an earlier object may have destroyed or deactivated a later one.
        if (!IsAlive(ids[i]))
            continue;
        if (built[i]->_activeInHierarchy)
            AwakeObject(*built[i]);
    }
}

// Brings components in line with an object that is now active: Awake once, then OnEnable where it
// is due. The size is read again on each pass because a hook may add components; c stays valid
// then, as the vector holds pointers.
void Scene::AwakeObject(GameObject& object) {
    auto& comps = object._components;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        // A hook of an earlier component may have deactivated the object; the remaining components
        // wait for the next activation.
        if (!object._activeInHierarchy)
            return;
        if (c._destroyPending)
            continue;
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        if (c._enabled && !c._enabledCalled && object._activeInHierarchy && !c._destroyPending) {
            EnableComponent(c);
        }
    }
}

void Scene::EnableComponent(Component& c) {
    // Set before the hook, so a component that disables itself in OnEnable still gets its
    // OnDisable.
    c._enabledCalled = true;
    c.OnEnable();
    // Start runs once in a component's life. The queued flag prevents a second entry when it is
    // disabled and enabled again before RunStarts.
    if (!c._started && !c._queuedForStart) {
        c._queuedForStart = true;
        _startQueue.push_back(&c);
    }
}

void Scene::DisableComponent(Component& c) {
    // Cleared first, so that deactivating the object from inside OnDisable does not call the hook
    // again.
    c._enabledCalled = false;
    c.OnDisable();
}

void Scene::RefreshActivity(GameObject& object, bool parentActive) {
    bool nowActive = parentActive && object._activeSelf;
    // Children depend only on this combined state, so the walk ends where it does not change:
    // toggling an object under an inactive parent runs no hooks.
    if (nowActive == object._activeInHierarchy)
        return;
    object._activeInHierarchy = nowActive;
    // During construction the hooks are left to EndConstruction; during teardown only the destroy
    // path runs them.
    if (!IsConstructing() && !_tearingDown) {
        if (nowActive) {
            AwakeObject(object);
        } else {
            for (size_t i = 0; i < object._components.size(); ++i) {
                Component& c = *object._components[i];
                if (c._enabledCalled)
                    DisableComponent(c);
            }
        }
    }
    auto& children = object._transform._children;
    for (size_t i = 0; i < children.size(); ++i) {
        // Passes the stored state rather than nowActive, because a hook above may have changed it
        // again.
        RefreshActivity(children[i]->gameObject(), object._activeInHierarchy);
    }
}

void Scene::AddRoot(Transform& t) {
    _roots.push_back(&t);
}

void Scene::RemoveRoot(Transform& t) {
    auto it = std::find(_roots.begin(), _roots.end(), &t);
    if (it != _roots.end())
        _roots.erase(it);
}

// Searches depth first, parents before children and siblings in list order; pushing in reverse
// makes the first sibling come off the stack first. With roots A and B and a child C under A, the
// order is A, C, B. Inactive objects are found too.
GameObject* Scene::Find(std::string_view name) const {
    std::vector<const Transform*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().Name() == name && !t->gameObject()._destroyPending)
            return &t->gameObject();
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

// ---------------------------------------------------------------- the frame

void Scene::MergePendingHookLists() {
    // Only the pending entries need sorting, since the main list is already in order and one merge
    // joins the two. Lower execution order comes first, then earlier creation: components created
    // with orders 0, -5, 0 run as second, first, third.
    auto merge = [](std::vector<Component*>& list, std::vector<Component*>& pending) {
        if (pending.empty())
            return;
        auto order = [](const Component* a, const Component* b) {
            if (a->_executionOrder != b->_executionOrder)
                return a->_executionOrder < b->_executionOrder;
            return a->_creationIndex < b->_creationIndex;
        };
        std::sort(pending.begin(), pending.end(), order);
        size_t middle = list.size();
        list.insert(list.end(), pending.begin(), pending.end());
        std::inplace_merge(list.begin(), list.begin() + static_cast<long>(middle), list.end(),
                           order);
        pending.clear();
    };
    merge(_updateList, _pendingUpdate);
    merge(_lateUpdateList, _pendingLateUpdate);
}

void Scene::RunStarts() {
    // The size is read on each pass, so components enabled by a Start are started in the same
    // frame.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Cleared even when the component is skipped, so that its next EnableComponent can queue
        // it again.
        c->_queuedForStart = false;
        if (c->_started || !c->IsActiveAndEnabled())
            continue;
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
}

void Scene::RunUpdates(uint8_t hook) {
    MergePendingHookLists();
    auto& list = hook == kHookUpdate ? _updateList : _lateUpdateList;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A component added during Update may be merged before the late pass, but _started holds
        // back its LateUpdate until Start has run.
        if (!c->_started || !c->IsActiveAndEnabled())
            continue;
        if (hook == kHookUpdate) {
            c->Update();
        } else {
            c->LateUpdate();
        }
    }
}

// Advances one frame. Starts run before updates so that no Update precedes its Start, and timers
// run after Update against the scaled clock. With an unscaled delta of 0.02 and a time scale of
// 0.5, deltaTime is 0.01.
void Scene::Tick(float unscaledDelta) {
    _time.unscaledDeltaTime = unscaledDelta;
    _time.deltaTime = unscaledDelta * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaledDelta;
    ++_time.frameCount;

    const float scaledDelta = _time.deltaTime;
    ForEachSystem([](SceneSystem& s) { s.InputPhase(); });
    ForEachSystem([scaledDelta](SceneSystem& s) { s.PhysicsPhase(scaledDelta); });
    RunStarts();
    RunUpdates(kHookUpdate);
    _timers.RunDue(*this, _time.time);
    ForEachSystem(
        [scaledDelta, unscaledDelta](SceneSystem& s) { s.TweenPhase(scaledDelta, unscaledDelta); });
    RunUpdates(kHookLateUpdate);
    ForEachSystem([scaledDelta](SceneSystem& s) { s.LateFramePhase(scaledDelta); });
    // Queued destruction is carried out after the phases and hooks, so pointers to those objects
    // hold until then.
    FlushDestroys();
    // Input edges are cleared last so that the whole frame sees them.
    _input.ClearEdges();
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending)
        return;
    // The components are not marked yet, so they keep updating until the flush.
    object._destroyPending = true;
    _destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyPending)
        return;
    // Unlike an object's destruction, this stops updates at once, because IsActiveAndEnabled tests
    // the flag.
    component._destroyPending = true;
    _componentDestroyQueue.push_back(&component);
}

// Lists a subtree with parents before children. The _doomed flag keeps it from being listed twice
// when both a parent and its child were queued, and marking everything before hooks run turns
// later Destroy calls on it into no-ops.
void Scene::CollectDoomed(GameObject& root, std::vector<GameObject*>& out) {
    if (root._doomed)
        return;
    root._doomed = true;
    root._destroyPending = true;
    for (auto& c : root._components)
        c->_destroyPending = true;
    out.push_back(&root);
    for (Transform* child : root._transform._children)
        CollectDoomed(child->gameObject(), out);
}

// OnDisable goes only to components whose OnEnable ran, and OnDestroy only to those that were
// awoken.
void Scene::DestroyComponentNow(Component& c) {
    if (c._enabledCalled)
        DisableComponent(c);
    if (c._awoken)
        c.OnDestroy();
    // Comes after the hooks, so that calls scheduled by them are cancelled too.
    _timers.CancelAll(c._id);
}

// Works in stages: run the hooks and tell the systems, purge the lists, free single components,
// detach subtrees, move survivors out, free ids, then delete. Doomed objects stay in memory until
// the last stage, so the earlier ones can follow pointers between them.
void Scene::FlushDestroys() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty())
        return;

    std::vector<GameObject*> doomed;       // every object to free, in hierarchy order
    std::vector<GameObject*> doomedRoots;  // the tops of the destroyed subtrees
    std::vector<Component*> doomedComponents;

    // Hooks below may destroy more; keep going until nothing new is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> comps;
        // Swapped out because hooks may queue more during the walk; the outer loop picks those up.
        comps.swap(_componentDestroyQueue);
        for (Component* c : comps) {
            if (c->gameObject()._destroyPending)
                continue;  // goes with its object
            DestroyComponentNow(*c);
            doomedComponents.push_back(c);
        }
        std::vector<GameObject*> roots;
        roots.swap(_destroyQueue);
        for (GameObject* root : roots) {
            if (root->_doomed)
                continue;
            // Marks where this subtree starts in doomed, so the loops below skip the ones already
            // handled.
            size_t first = doomed.size();
            CollectDoomed(*root, doomed);
            doomedRoots.push_back(root);
            for (size_t i = first; i < doomed.size(); ++i) {
                for (size_t k = 0; k < doomed[i]->_components.size(); ++k) {
                    DestroyComponentNow(*doomed[i]->_components[k]);
                }
            }
            // Systems hear of the subtree only after the hooks of all its components have run.
            for (size_t i = first; i < doomed.size(); ++i) {
                GameObject& object = *doomed[i];
                ForEachSystem([&object](SceneSystem& s) { s.ObjectDestroyed(object); });
            }
        }
    }

    // Drop the doomed components from every list before any memory goes away.
    auto gone = [](Component* c) { return c->_destroyPending; };
    for (auto* list :
         {&_updateList, &_lateUpdateList, &_pendingUpdate, &_pendingLateUpdate, &_startQueue}) {
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    }

    for (Component* c : doomedComponents) {
        auto& owned = c->gameObject()._components;
        auto it =
            std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; });
        // The id is read from the component, so this must come before erase destroys it.
        FreeSlot(c->_id);
        owned.erase(it);
    }

    // Only the tops are detached; links inside a doomed subtree disappear with it.
    for (GameObject* root : doomedRoots)
        root->_transform.DetachFromParent();
    for (GameObject* object : doomed) {
        // A hook may have moved a survivor under a doomed object: send it to the root.
        auto& children = object->_transform._children;
        for (size_t i = 0; i < children.size();) {
            GameObject& child = children[i]->gameObject();
            if (!child._destroyPending) {
                Log::Warning("object '", child.Name(), "' was moved under destroyed '",
                             object->Name(), "'; kept at the scene root");
                child._transform._parent = nullptr;
                _roots.push_back(&child._transform);
                // The next child moves into position i, so the index stays where it is.
                children.erase(children.begin() + static_cast<long>(i));
                continue;
            }
            ++i;
        }
    }
    // All slots are freed before the first delete, so a destructor that looks up another doomed
    // object gets null.
    for (GameObject* object : doomed) {
        for (auto& c : object->_components)
            FreeSlot(c->_id);
        FreeSlot(object->_id);
        --_liveObjects;
    }
    for (GameObject* object : doomed) {
        object->_transform._children.clear();
        delete object;
    }
}

void Scene::UnloadSceneObjects() {
    for (Transform* root : std::vector<Transform*>(_roots)) {
        // Persistence is read from the root alone; descendants stay or go with it.
        if (!root->gameObject().IsPersistent())
            Destroy(root->gameObject());
    }
    FlushDestroys();
}

// ---------------------------------------------------------------- application events

void Scene::NotifyApplicationPause(bool paused) {
    // Targets are gathered first, because a hook may change the hierarchy being searched.
    std::vector<Component*> targets;
    for (Transform* root : _roots)
        root->gameObject().GetComponentsInChildren<Component>(targets);
    for (Component* c : targets) {
        // Checked right before each call, since an earlier hook may have switched this component
        // off.
        if (c->IsActiveAndEnabled())
            c->OnApplicationPause(paused);
    }
}

void Scene::NotifyApplicationQuit() {
    std::vector<Component*> targets;
    for (Transform* root : _roots)
        root->gameObject().GetComponentsInChildren<Component>(targets);
    for (Component* c : targets) {
        if (c->IsActiveAndEnabled())
            c->OnApplicationQuit();
    }
}

// ---------------------------------------------------------------- systems

void Scene::LayerChanged(GameObject& object) {
    ForEachSystem([&object](SceneSystem& s) { s.LayerChanged(object); });
}

SceneSystem* Scene::FindSystemByType(std::type_index type) const {
    for (const auto& [t, system] : _systems) {
        if (t == type)
            return system.get();
    }
    return nullptr;
}

SceneSystem& Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system,
                              int order) {
    SceneSystem& added = *system;
    // _systems owns the systems in creation order, while _systemOrder holds plain pointers sorted
    // for the walks.
    _systems.emplace_back(type, std::move(system));
    // After every system of the same number: equal numbers keep creation order.
    auto at = std::upper_bound(_systemOrder.begin(), _systemOrder.end(), order,
                               [](int o, const OrderedSystem& s) { return o < s.order; });
    const size_t position = static_cast<size_t>(at - _systemOrder.begin());
    _systemOrder.insert(at, {order, &added});
    // A walk that has passed the new place moves on with the list, so no system runs twice.
    for (size_t* walk : _systemWalks) {
        // For a walk at index 2, inserting at 1 or 2 moves its current system to 3, so the index
        // follows. A system inserted at 3 or later is still visited by that walk.
        if (position <= *walk)
            ++*walk;
    }
    return added;
}

}  // namespace engine
