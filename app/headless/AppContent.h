#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "AppOptions.h"
#include "ContentLedger.h"
#include "game/GameContent.h"

namespace engine {
class Scene;
}

namespace app {

// One run of the program's content: the game's content stack (GameContent) on the content
// folder, plus what the command line fixes for each scene it loads. Shared by the headless
// runner, the window and screenshots, so all three load a scene the same way.
class AppContent {
public:
    using ExtraRegistration = game::GameContent::ExtraRegistration;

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

    engine::ContentLoader& Loader() { return _content.Loader(); }
    engine::AssetStore& Store() { return _content.Store(); }

private:
    ContentLedger* _ledger;  // the content's file source, owned by the store
    game::GameContent _content;
    std::string _dataFolder;
    AppOptions _options;
};

}  // namespace app
