#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/content/ContentError.h"
#include "engine/content/FileSource.h"

namespace engine {

class AssetStore;

// What a kind's loader is handed for one asset.
class AssetRequest {
public:
    AssetRequest(AssetStore& store, std::string_view name, ContentErrors& errors)
        : _store(&store), _name(name), _errors(&errors) {}

    std::string_view Name() const { return _name; }
    AssetStore& Store() const { return *_store; }
    ContentErrors& Errors() const { return *_errors; }

    // Reads a content file. A missing file returns nothing and reports nothing (the asset is
    // then unknown to whoever asked); any other failure is reported, naming the file.
    std::optional<std::string> ReadFile(std::string_view relativePath) const;
    // Reports why the asset cannot be made ("sprites/Coin.png: not a PNG file").
    void Fail(std::string_view file, std::string message) const;

private:
    AssetStore* _store;
    std::string_view _name;
    ContentErrors* _errors;
};

// Shared assets by kind and name: templates, texts, and whatever kinds other modules register
// (meshes, materials, sprites, clips, fonts). A plain object that the app (or a test) creates
// at start-up and keeps for as long as any scene uses its assets; it is not tied to a Scene,
// so assets survive scene reloads. Every asset lives until the store is destroyed or released.
//
// Assets are made on first request by the loader of their kind and cached, failures included
// (a broken file is reported once). Each kind names its own assets: templates by their path
// under the content root without ".json" ("templates/Gate", "Levels/Level3"); texts by their
// file name under text/ without ".txt" ("GamerTags").
class AssetStore {
public:
    template <class T>
    using Loader = std::function<std::unique_ptr<T>(const AssetRequest&)>;

    enum class Status {
        Found,
        NoKind,   // no kind registered for the type asked for
        Unknown,  // the kind has no asset of that name
        Broken,   // its loader reported errors
        Cycle,    // the asset is needed while it is itself being loaded
    };
    struct Lookup {
        void* asset = nullptr;
        Status status = Status::NoKind;
    };

    explicit AssetStore(std::unique_ptr<FileSource> files);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Declares a kind. `label` names it in messages ("Mesh"). Without a loader the kind holds
    // only what Add() puts in it (built-in meshes). Registering again replaces the loader and
    // keeps what is cached.
    template <class T>
    void RegisterKind(std::string label, Loader<T> loader = {}) {
        std::function<std::shared_ptr<void>(const AssetRequest&)> erased;
        if (loader) {
            erased = [loader = std::move(loader)](const AssetRequest& request) {
                return std::shared_ptr<void>(loader(request));
            };
        }
        RegisterErasedKind(typeid(T), std::move(label), std::move(erased));
    }

    // Adds a ready-made asset of a registered kind (replacing one of the same name).
    template <class T>
    T& Add(std::string name, std::unique_ptr<T> asset) {
        T& ref = *asset;
        AddErased(typeid(T), std::move(name), std::shared_ptr<void>(std::move(asset)));
        return ref;
    }

    // The named asset, loading it on first use. Failures add their causes to `errors`.
    Lookup Find(std::type_index type, std::string_view name, ContentErrors& errors);

    template <class T>
    T* Get(std::string_view name, ContentErrors& errors) {
        return static_cast<T*>(Find(typeid(T), name, errors).asset);
    }
    // For game code at run time: failures go to the log.
    template <class T>
    T* Get(std::string_view name) {
        return static_cast<T*>(GetOrLog(typeid(T), name));
    }

    // Drops a cached asset (its failure too): the next request loads it again. For assets used
    // one at a time that together would outgrow memory (levels). Nothing may use the dropped
    // asset afterwards. Names not cached are ignored.
    void Release(std::type_index type, std::string_view name);

    bool HasKind(std::type_index type) const { return _kinds.count(type) != 0; }
    // The kind's label, or "asset" for an unregistered type.
    std::string_view KindLabel(std::type_index type) const;
    const FileSource& Files() const { return *_files; }

    // A sentence for a failed lookup, for whoever reports it with a file and field:
    // "unknown Mesh 'Cub'".
    std::string Describe(std::type_index type, std::string_view name, Status status) const;

private:
    struct Entry {
        std::shared_ptr<void> asset;
        Status status = Status::Found;
        bool loading = false;
    };
    struct Kind {
        std::string label;
        std::function<std::shared_ptr<void>(const AssetRequest&)> load;
        std::map<std::string, Entry, std::less<>> entries;
    };

    void RegisterErasedKind(std::type_index type, std::string label,
                            std::function<std::shared_ptr<void>(const AssetRequest&)> load);
    void AddErased(std::type_index type, std::string name, std::shared_ptr<void> asset);
    void* GetOrLog(std::type_index type, std::string_view name);

    std::unique_ptr<FileSource> _files;
    // Element references stay valid while a loader adds kinds or entries (node containers).
    std::unordered_map<std::type_index, Kind> _kinds;
};

// Registers the asset kinds of every engine module (meshes, materials, sprites, clips, fonts)
// with a store. Defined by the runtime module, beside RegisterEngineComponents.
void RegisterEngineAssetKinds(AssetStore& store);

}  // namespace engine
