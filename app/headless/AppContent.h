#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "ContentLedger.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"

namespace engine {
class Scene;
}

namespace app {

// Everything one run of the program needs to turn content into scene objects: the component
// registry (engine and game classes, plus any the frontend adds), the asset store on the
// content folder and the loader. Shared by the headless runner, the window and screenshots,
// so all three load a scene the same way.
class AppContent {
public:
    using ExtraRegistration = std::function<void(engine::ComponentRegistry&)>;

    explicit AppContent(const AppOptions& options, const ExtraRegistration& extra = {});
    AppContent(const AppContent&) = delete;
    AppContent& operator=(const AppContent&) = delete;

    // Prepares a fresh scene (its asset store, data folder and what the command line fixed:
    // --seed, --level) and loads `scene` into it: a file on disk when it names one, else a
    // scene asset such as "scenes/Main". Errors are printed to `err`.
    bool LoadInto(engine::Scene& scene, const std::string& sceneName, std::ostream& err);
    // The first part of LoadInto alone: what a recording must see before the game loads.
    void Prepare(engine::Scene& scene);

    // The content files read so far (a recording names them).
    const ContentLedger& Ledger() const { return *_ledger; }

    engine::ContentLoader& Loader() { return *_loader; }
    engine::AssetStore& Store() { return *_store; }

private:
    engine::ComponentRegistry _registry;
    ContentLedger* _ledger;  // owned by the store
    std::unique_ptr<engine::AssetStore> _store;
    std::unique_ptr<engine::ContentLoader> _loader;
    std::string _dataFolder;
    AppOptions _options;
};

}  // namespace app
