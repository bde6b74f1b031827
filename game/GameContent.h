#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/FileSource.h"

namespace game {

// Everything that turns the game's content into scene objects, assembled one way for the
// program, the level tool, tests and benchmarks: a registry with every engine and game class
// and the game's tag and layer names, an asset store over the content files with every asset
// kind, and the loader. Built in that order and torn down in reverse, as the loader asks.
class GameContent {
public:
    // Classes a caller adds beside the game's (the frontend's demo components).
    using ExtraRegistration = std::function<void(engine::ComponentRegistry&)>;

    // Over a folder on disk ("content").
    explicit GameContent(const std::string& contentDir, const ExtraRegistration& extra = {});
    // Over any file source (tests lay small files over the real folder).
    explicit GameContent(std::unique_ptr<engine::FileSource> files,
                         const ExtraRegistration& extra = {});
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    const engine::ComponentRegistry& Registry() const { return _registry; }
    engine::AssetStore& Store() { return *_store; }
    engine::ContentLoader& Loader() { return *_loader; }

private:
    engine::ComponentRegistry _registry;
    std::unique_ptr<engine::AssetStore> _store;
    std::unique_ptr<engine::ContentLoader> _loader;
};

}  // namespace game
