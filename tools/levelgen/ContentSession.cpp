/*
 * Sets up content loading: the folder constructor delegates to the one taking a file source, which
 * registers component classes and asset kinds before creating the loader that is handed both
 * registry and store.
 */
#include "ContentSession.h"

#include "engine/content/DirectorySource.h"
#include "game/GameComponents.h"

namespace levelgen {

ContentSession::ContentSession(const std::string& contentDir)
    : ContentSession(std::make_unique<engine::DirectorySource>(contentDir)) {}

ContentSession::ContentSession(std::unique_ptr<engine::FileSource> files) {
    engine::RegisterEngineComponents(_registry);
    game::RegisterGameComponents(_registry);
    _store = std::make_unique<engine::AssetStore>(std::move(files));
    engine::RegisterEngineAssetKinds(*_store);
    _loader = std::make_unique<engine::ContentLoader>(_registry, *_store);
}

}  // namespace levelgen
