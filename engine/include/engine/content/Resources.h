#pragma once

#include <string_view>

#include "engine/content/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"

namespace engine {

class Scene;

// The asset store that game code loads from at run time, by name ("resources loaded by
// path"): the controller loads the level template "Levels/Level3" when it spawns that level.
//
//   const Template* level = scene.System<Resources>().Load<Template>("Levels/Level3");
//
// The app (or a test) hands over its store once, before the scene's content runs; the store
// must outlive the scene. Scene changes keep it, like every system.
class Resources final : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kResources;  // see SystemOrder.h

    explicit Resources(Scene& /*scene*/) {}

    void SetStore(AssetStore* store) { _store = store; }
    AssetStore* Store() const { return _store; }

    // The named asset of kind T, loaded on first use; null with a log line naming it when
    // there is no store or no such asset (or it is broken).
    template <class T>
    T* Load(std::string_view name) const {
        if (!_store) {
            Log::Error("no asset store to load '", name, "' from");
            return nullptr;
        }
        return _store->Get<T>(name);
    }

    // Drops the named asset of kind T from the store (see AssetStore::Release).
    template <class T>
    void Release(std::string_view name) const {
        if (_store)
            _store->Release(typeid(T), name);
    }

private:
    AssetStore* _store = nullptr;
};

}  // namespace engine
