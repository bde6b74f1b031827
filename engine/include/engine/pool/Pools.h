#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Named pools of named templates ("Generic" holds "Coin", "Explosion", ...), reached through
// scene.System<Pools>().
//
// Each pool has a parking object: a root object named after the pool under which its idle
// instances wait, inactive. Spawn hands out a parked instance (or builds one when none is
// left, so a pool grows on demand), gives it a new life with Scene::Renew (every id, Ref,
// tween and delayed call aimed at its earlier life stops resolving), puts it under the given
// parent at the given world position and rotation, and only then activates it, so OnEnable
// sees the final pose. Despawn deactivates it (OnDisable) and parks it again.
//
// Once warmed (enough instances built), Spawn and Despawn allocate nothing: lookups compare
// names in place and the parked lists keep their capacity.
//
// An instance destroyed by the scene (with the parent it was spawned under, or with the
// parking object when the scene unloads) is forgotten and never handed out again.
class Pools : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kPools;  // see SystemOrder.h

    // Builds one fresh, inactive instance under `parent` (the pool's parking object).
    using Factory = std::function<GameObject&(Scene& scene, Transform* parent)>;

    explicit Pools(Scene& scene) : _scene(&scene) {}
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    // Creates the pool and its parking object; a pool that exists already is left as it is.
    void CreatePool(std::string_view poolName);
    bool HasPool(std::string_view poolName) const { return FindPool(poolName) >= 0; }
    bool HasPrefab(std::string_view poolName, std::string_view objectName) const {
        return FindPrefab(poolName, objectName) != nullptr;
    }

    // Registers a template in a pool and builds `preload` instances at once, parked. An
    // unknown pool or a name the pool has already is an error (logged, nothing added).
    void AddPrefab(std::string_view poolName, std::string_view objectName, Factory factory,
                   int preload = 0);

    // Takes an instance out of the pool; position and rotation are world values whatever the
    // parent. Returns null (with one log line) for an unknown pool or template.
    Transform* Spawn(std::string_view poolName, std::string_view objectName, glm::vec3 position,
                     glm::quat rotation, Transform* parent = nullptr);

    // Returns an instance to its pool. An object that is not out of this pool (already parked,
    // out of another pool, or never pooled) is left alone with one log line. An instance that
    // is being destroyed is left to die quietly (safe from OnDisable/OnDestroy).
    void Despawn(std::string_view poolName, Transform& transform);

    // True while the object is out of a pool (spawned and not yet despawned).
    bool IsSpawned(const Transform& transform) const;

    // Instances of a template: parked, and built in all (parked + out). Zero when unknown.
    int ParkedCount(std::string_view poolName, std::string_view objectName) const;
    int InstanceCount(std::string_view poolName, std::string_view objectName) const;

    void ObjectDestroyed(GameObject& object) override;

private:
    struct Prefab {
        std::string name;
        Factory factory;
        std::vector<GameObject*> parked;  // capacity kept >= instances, so parking never allocates
        int instances = 0;
    };
    struct Pool {
        std::string name;
        GameObject* parking = nullptr;  // recreated when the scene destroys it
        std::vector<Prefab> prefabs;
    };
    struct Instance {
        uint16_t pool;
        uint16_t prefab;
        bool out;
    };

    int FindPool(std::string_view poolName) const;
    static int FindPrefab(const Pool& pool, std::string_view objectName);
    const Prefab* FindPrefab(std::string_view poolName, std::string_view objectName) const;
    Transform& Parking(Pool& pool);
    GameObject* Build(int poolIndex, int prefabIndex);
    void Park(Pool& pool, Prefab& prefab, GameObject& object);

    Scene* _scene;
    std::vector<Pool> _pools;
    std::unordered_map<const GameObject*, Instance> _instances;
};

}  // namespace engine
