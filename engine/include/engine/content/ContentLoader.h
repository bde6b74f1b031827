#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"

namespace engine {

// The objects a scene file created, or the errors that stopped it (then nothing is created).
struct SceneLoadResult {
    std::vector<GameObject*> roots;
    ContentErrors errors;

    bool Ok() const { return errors.Empty(); }
};

// Turns content JSON into scene objects (the format is described in docs/content-format.md).
// Construct it after registering every component class and before loading anything: it
// registers two asset kinds of its own with the store, Template (files under the content root,
// named by path without ".json") and text (std::string, text/<Name>.txt). The registry and the
// store must outlive it; templates it loaded stay valid for as long as the store.
class ContentLoader {
public:
    ContentLoader(const ComponentRegistry& registry, AssetStore& store);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Loads "scenes/Main" (the file scenes/Main.json of the store's files) into the scene.
    SceneLoadResult LoadScene(Scene& scene, std::string_view name);
    // Loads a scene file's text; `fileLabel` names it in errors. Size and depth are capped.
    SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, std::string_view fileLabel);

    // A template by asset name ("templates/Gate"); null with the reasons added to `errors`.
    const Template* LoadTemplate(std::string_view name, ContentErrors& errors);

    const ComponentRegistry& Registry() const { return _registry; }
    AssetStore& Store() const { return _store; }

private:
    const ComponentRegistry& _registry;
    AssetStore& _store;
};

}  // namespace engine
