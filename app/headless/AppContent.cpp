#include "AppContent.h"

#include <filesystem>
#include <ostream>

#include "engine/content/ContentLimits.h"
#include "engine/content/DirectorySource.h"
#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/Platform.h"

namespace app {

AppContent::AppContent(const AppOptions& options, const ExtraRegistration& extra)
    : _ledger(new ContentLedger(std::make_unique<engine::DirectorySource>(options.contentDir))),
      _content(std::unique_ptr<engine::FileSource>(_ledger), extra),
      _dataFolder(options.dataDir),
      _options(options) {}

void AppContent::Prepare(engine::Scene& scene) {
    scene.System<engine::Resources>().SetStore(
        &_content.Store());  // game code loads levels by name
    engine::Application& application = scene.System<engine::Platform>().Application();
    if (!_dataFolder.empty()) {
        application.SetDataFolder(_dataFolder);
    }
    if (_options.seedGiven)
        application.launch.seed = _options.seed;
    // Set by a caller that starts the game at a level of its own (LoadGameAtLevel) unless the
    // command line names one.
    if (_options.level >= 0)
        application.launch.level = _options.level;
}

bool AppContent::LoadInto(engine::Scene& scene, const std::string& sceneName, std::ostream& err) {
    Prepare(scene);
    engine::SceneLoadResult loaded;
    // A name the file system refuses (too long, say) is simply not a file on disk.
    std::error_code unreadable;
    if (std::filesystem::is_regular_file(sceneName, unreadable)) {
        engine::FileReadResult file =
            engine::ReadDiskFile(sceneName, engine::ContentLimits::kMaxFileBytes);
        if (!file.text) {
            err << sceneName << ": " << file.error << "\n";
            return false;
        }
        loaded = _content.Loader().LoadSceneText(scene, *file.text, sceneName);
    } else {
        loaded = _content.Loader().LoadScene(scene, sceneName);
    }
    if (!loaded.Ok()) {
        err << loaded.errors.ToString();
        return false;
    }
    return true;
}

}  // namespace app
