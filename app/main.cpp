// bricktrack: the game. With no options it opens the window on the game's main scene;
// `--headless` runs with no window and no sound; `--screenshot FILE` renders offscreen.
// See app/headless/AppOptions.cpp for every option.

#include <csignal>
#include <exception>
#include <iostream>

#include "AppContent.h"
#include "AppOptions.h"
#include "HeadlessRunner.h"

#ifdef BRICKTRACK_HAS_WINDOW
#include "BotPictures.h"
#include "Frontend.h"
#include "GameStatus.h"
#include "SdlAudioDevice.h"
#include "WindowBot.h"
#include "WindowRecorder.h"
#include "demo/RegisterDemo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#endif

namespace {

#ifdef BRICKTRACK_HAS_WINDOW
app::FrontendOptions ToFrontend(const app::AppOptions& options) {
    app::FrontendOptions f;
    f.contentRoot = options.contentDir;
    f.sceneName = options.SceneName();
    f.width = options.width;
    f.height = options.height;
    f.safeInsets = options.safeInsets;
    f.seed = options.seed;
    f.frames = options.frames > 0 ? options.frames : 120;
    f.fixedDelta = options.dt;
    f.fixedStep = options.dtGiven;
    f.screenshotPath = options.screenshotPath;
    return f;
}

int RunWithWindow(const app::AppOptions& options) {
    app::AppContent content(options, app::RegisterDemoComponents);
    app::FrontendOptions frontend = ToFrontend(options);
    frontend.describeGame = app::GameStatusJson;
    app::WindowBot bot;
    if (options.bot)
        bot.Attach(options, frontend);
    const bool recording = !options.recordPath.empty();
    app::WindowRecorder recorder;
    if (recording)
        recorder.Attach(options, frontend, content);
    auto setup = [&](engine::Scene& scene, const std::string& sceneName) {
        if (recording)
            recorder.BeforeSceneLoads(scene);
        return content.LoadInto(scene, sceneName, std::cerr);
    };
    if (!options.screenshotPath.empty())
        return app::RenderScreenshot(frontend, setup);

    // The sound card pulls from the scene's mixer; it is closed before the scene goes.
    std::unique_ptr<SdlAudioDevice> audio;
    auto setupWithSound = [&](engine::Scene& scene, const std::string& sceneName) {
        if (!setup(scene, sceneName))
            return false;
        audio = std::make_unique<SdlAudioDevice>();
        audio->Open(scene.System<engine::AudioSystem>().GetMixer());  // silent when it fails
        return true;
    };
    auto teardown = [&](engine::Scene&) { audio.reset(); };
    const int code = app::RunWindowed(frontend, setupWithSound, teardown);
    // The browser never comes back here while the page lives: its debug key saves the recording.
    if (recording && !recorder.Write() && code == 0)
        return static_cast<int>(app::ExitCode::Failed);
    return code;
}
#endif

int Run(int argc, char** argv) {
    // A write past the process's file size limit would otherwise end the game on the spot;
    // ignored, it fails like a write to a full disk, which the save store reports and survives.
    ::signal(SIGXFSZ, SIG_IGN);
    app::AppOptions options;
    if (auto exitCode = app::ParseAppOptions(argc, argv, options))
        return *exitCode;
#ifdef BRICKTRACK_HAS_WINDOW
    if (options.bot && !options.screenshotPath.empty())
        return app::RunBotPictures(options);
    if (!options.screenshotPath.empty() || !options.headless)
        return RunWithWindow(options);
#else
    if (!options.headless || !options.screenshotPath.empty()) {
        std::cerr << "bricktrack: this build has no window or renderer; run with --headless "
                     "and without --screenshot\n";
        return static_cast<int>(app::ExitCode::Usage);
    }
#endif
    return app::RunHeadless(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes is reported in one line, never as an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bricktrack: " << app::PrintableValue(e.what(), 200) << "\n";
    }
    return static_cast<int>(app::ExitCode::Failed);
}
