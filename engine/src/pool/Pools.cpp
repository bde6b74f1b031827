#include "engine/pool/Pools.h"

#include "engine/content/ContentLimits.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

int Pools::FindPool(std::string_view poolName) const {
    for (size_t i = 0; i < _pools.size(); ++i) {
        if (_pools[i].name == poolName)
            return static_cast<int>(i);
    }
    return -1;
}

int Pools::FindPrefab(const Pool& pool, std::string_view objectName) {
    for (size_t i = 0; i < pool.prefabs.size(); ++i) {
        if (pool.prefabs[i].name == objectName)
            return static_cast<int>(i);
    }
    return -1;
}

const Pools::Prefab* Pools::FindPrefab(std::string_view poolName,
                                       std::string_view objectName) const {
    int p = FindPool(poolName);
    if (p < 0)
        return nullptr;
    int f = FindPrefab(_pools[static_cast<size_t>(p)], objectName);
    return f < 0 ? nullptr : &_pools[static_cast<size_t>(p)].prefabs[static_cast<size_t>(f)];
}

void Pools::CreatePool(std::string_view poolName) {
    if (FindPool(poolName) >= 0)
        return;
    _pools.push_back(Pool{std::string(poolName), nullptr, {}});
    Parking(_pools.back());
}

Transform& Pools::Parking(Pool& pool) {
    // The scene may have destroyed the old one (a scene unload); idle instances need a home.
    if (!pool.parking || pool.parking->IsDestroyPending()) {
        pool.parking = &_scene->CreateObject(pool.name);
    }
    return pool.parking->transform();
}

void Pools::AddPrefab(std::string_view poolName, std::string_view objectName, Factory factory,
                      int preload) {
    int p = FindPool(poolName);
    if (p < 0) {
        Log::Error("Pools: cannot add '", objectName, "' to pool '", poolName,
                   "': no such pool (call CreatePool first)");
        return;
    }
    if (FindPrefab(_pools[static_cast<size_t>(p)], objectName) >= 0) {
        Log::Error("Pools: pool '", poolName, "' already has a template named '", objectName, "'");
        return;
    }
    if (!factory) {
        Log::Error("Pools: template '", objectName, "' of pool '", poolName, "' has no factory");
        return;
    }
    if (preload > ContentLimits::kMaxPoolPreload) {
        Log::Error("Pools: template '", objectName, "' of pool '", poolName, "' asks for ", preload,
                   " preloaded instances; building ", ContentLimits::kMaxPoolPreload);
        preload = ContentLimits::kMaxPoolPreload;
    }
    auto& prefabs = _pools[static_cast<size_t>(p)].prefabs;
    prefabs.push_back(Prefab{std::string(objectName), std::move(factory), {}, 0});
    int f = static_cast<int>(prefabs.size()) - 1;
    for (int i = 0; i < preload; ++i) {
        GameObject* object = Build(p, f);
        Pool& pool = _pools[static_cast<size_t>(p)];
        Park(pool, pool.prefabs[static_cast<size_t>(f)], *object);
    }
}

GameObject* Pools::Build(int poolIndex, int prefabIndex) {
    Transform& parking = Parking(_pools[static_cast<size_t>(poolIndex)]);
    // Copied: the factory may add pools or templates of its own, which moves ours.
    Factory factory =
        _pools[static_cast<size_t>(poolIndex)].prefabs[static_cast<size_t>(prefabIndex)].factory;
    GameObject& object = factory(*_scene, &parking);
    // Factories should build inactive instances; one that did not is made to sleep now.
    if (object.ActiveSelf())
        object.SetActive(false);

    Prefab& prefab =
        _pools[static_cast<size_t>(poolIndex)].prefabs[static_cast<size_t>(prefabIndex)];
    ++prefab.instances;
    // Room for every instance to be parked at once, so Despawn never allocates.
    if (prefab.parked.capacity() < static_cast<size_t>(prefab.instances)) {
        prefab.parked.reserve(
            std::max<size_t>(static_cast<size_t>(prefab.instances), prefab.parked.capacity() * 2));
    }
    _instances[&object] =
        Instance{static_cast<uint16_t>(poolIndex), static_cast<uint16_t>(prefabIndex), true};
    return &object;
}

void Pools::Park(Pool& pool, Prefab& prefab, GameObject& object) {
    // Marked first: OnDisable below may try to despawn the object again.
    _instances.find(&object)->second.out = false;
    object.SetActive(false);
    object.transform().SetParent(&Parking(pool), false);
    prefab.parked.push_back(&object);
}

Transform* Pools::Spawn(std::string_view poolName, std::string_view objectName, glm::vec3 position,
                        glm::quat rotation, Transform* parent) {
    int p = FindPool(poolName);
    int f = p < 0 ? -1 : FindPrefab(_pools[static_cast<size_t>(p)], objectName);
    if (f < 0) {
        Log::Error("Pools: cannot spawn '", objectName, "' from pool '", poolName,
                   p < 0 ? "': no such pool" : "': the pool has no such template");
        return nullptr;
    }

    GameObject* object = nullptr;
    auto& parked = _pools[static_cast<size_t>(p)].prefabs[static_cast<size_t>(f)].parked;
    while (!object && !parked.empty()) {
        object = parked.back();
        parked.pop_back();
        // One destroyed while parked is on its way out, and forgotten once freed.
        if (object->IsDestroyPending())
            object = nullptr;
    }
    if (object) {
        _instances.find(object)->second.out = true;
    } else {
        object = Build(p, f);  // grows the pool; no log, spawning past the preload is normal
    }

    _scene->Renew(*object);
    Transform& transform = object->transform();
    transform.SetParent(parent, false);
    transform.SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return &transform;
}

void Pools::Despawn(std::string_view poolName, Transform& transform) {
    GameObject& object = transform.gameObject();
    int p = FindPool(poolName);
    auto it = _instances.find(&object);
    if (p < 0 || it == _instances.end() || it->second.pool != p || !it->second.out) {
        Log::Warning("Pools: '", object.Name(), "' is not out of pool '", poolName,
                     "'; despawn ignored");
        return;
    }
    // A dying instance (destroyed this frame, or despawned from a hook of its own
    // destruction) stays where it is and is forgotten when it is freed: moving it out of the
    // doomed subtree would leave the parking object holding a freed child.
    if (object.IsDestroyPending())
        return;
    Pool& pool = _pools[static_cast<size_t>(p)];
    Park(pool, pool.prefabs[it->second.prefab], object);
}

bool Pools::IsSpawned(const Transform& transform) const {
    auto it = _instances.find(&transform.gameObject());
    return it != _instances.end() && it->second.out;
}

int Pools::ParkedCount(std::string_view poolName, std::string_view objectName) const {
    const Prefab* prefab = FindPrefab(poolName, objectName);
    return prefab ? static_cast<int>(prefab->parked.size()) : 0;
}

int Pools::InstanceCount(std::string_view poolName, std::string_view objectName) const {
    const Prefab* prefab = FindPrefab(poolName, objectName);
    return prefab ? prefab->instances : 0;
}

void Pools::ObjectDestroyed(GameObject& object) {
    for (Pool& pool : _pools) {
        if (pool.parking == &object)
            pool.parking = nullptr;
    }
    auto it = _instances.find(&object);
    if (it == _instances.end())
        return;
    Prefab& prefab = _pools[it->second.pool].prefabs[it->second.prefab];
    if (!it->second.out) {
        prefab.parked.erase(std::remove(prefab.parked.begin(), prefab.parked.end(), &object),
                            prefab.parked.end());
    }
    --prefab.instances;
    _instances.erase(it);
}

}  // namespace engine
