#include "HeadlessRunner.h"

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/DirectorySource.h"
#include "engine/content/Resources.h"
#include "engine/core/Scene.h"

namespace app {

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // The app may read the clock; the scene only ever sees the fixed delta.
    const auto started = std::chrono::steady_clock::now();

    engine::ComponentRegistry registry;
    engine::RegisterEngineComponents(registry);
    engine::AssetStore store(std::make_unique<engine::DirectorySource>(options.contentDir));
    engine::RegisterEngineAssetKinds(store);
    engine::ContentLoader loader(registry, store);
    engine::Scene scene(options.seed);
    scene.System<engine::Resources>().SetStore(&store);  // game code loads levels by name

    engine::FileReadResult file =
        engine::ReadDiskFile(options.scenePath, engine::ContentLimits::kMaxFileBytes);
    if (!file.text) {
        err << options.scenePath << ": " << file.error << "\n";
        return static_cast<int>(ExitCode::ContentError);
    }
    engine::SceneLoadResult loaded = loader.LoadSceneText(scene, *file.text, options.scenePath);
    if (!loaded.Ok()) {
        err << loaded.errors.ToString();
        return static_cast<int>(ExitCode::ContentError);
    }

    for (int i = 0; i < options.frames; ++i)
        scene.Tick(options.dt);

    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    out << std::fixed << std::setprecision(3) << "headless: frames=" << options.frames
        << " simulated=" << scene.Time().time << "s objects=" << scene.ObjectCount()
        << " wall=" << wall.count() << "s\n";
    return static_cast<int>(ExitCode::Ok);
}

}  // namespace app
