#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/FileSource.h"

namespace levelgen {

// What reading the game's content takes: every engine and game component class registered,
// an asset store over the content folder with every asset kind, and a loader. Built in that
// order and torn down in reverse, as the content loader asks.
class ContentSession {
public:
    // Over a folder on disk ("content").
    explicit ContentSession(const std::string& contentDir);
    // Over any file source (tests layer small files over the real folder).
    explicit ContentSession(std::unique_ptr<engine::FileSource> files);

    engine::ContentLoader& Loader() { return *_loader; }
    engine::AssetStore& Store() { return *_store; }

private:
    engine::ComponentRegistry _registry;
    std::unique_ptr<engine::AssetStore> _store;
    std::unique_ptr<engine::ContentLoader> _loader;
};

}  // namespace levelgen
