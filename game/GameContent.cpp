/*
 * Fills the registry with engine classes, game classes and then the caller's extras, before
 * building the store and the loader that works on both.
 */
#include "game/GameContent.h"

#include "engine/content/DirectorySource.h"
#include "game/GameComponents.h"

namespace game {

GameContent::GameContent(const std::string& contentDir, const ExtraRegistration& extra)
    : GameContent(std::make_unique<engine::DirectorySource>(contentDir), extra) {}

GameContent::GameContent(std::unique_ptr<engine::FileSource> files,
                         const ExtraRegistration& extra) {
    engine::RegisterEngineComponents(_registry);
    RegisterGameComponents(_registry);
    // Calling an empty std::function throws, and the default argument is an empty one.
    if (extra)
        extra(_registry);
    _store = std::make_unique<engine::AssetStore>(std::move(files));
    engine::RegisterEngineAssetKinds(*_store);
    _loader = std::make_unique<engine::ContentLoader>(_registry, *_store);
}

}  // namespace game
