#include "HeadlessRunner.h"

#include <chrono>
#include <iomanip>
#include <ostream>

#include "AppContent.h"
#include "BotTally.h"
#include "PlayBot.h"
#include "SceneSteps.h"
#include "SoakRunner.h"
#include "engine/core/Scene.h"

namespace app {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The bot plays levels first..last, each in a scene of its own that starts at that index, and
// prints a line for each. -1 for both: the one saved level.
int RunBot(const AppOptions& options, int first, int last, std::ostream& out, std::ostream& err,
           BotTally& tally) {
    AppContent content(options);
    const int cap = BotFrameCap(options);
    for (int level = first; level <= last; ++level) {
        engine::Scene scene(options.seed);
        if (!LoadGameAtLevel(scene, content, options, level, err))
            return static_cast<int>(ExitCode::ContentError);
        PlayBot bot(scene, PlayBotSettings{.steer = options.steer});
        for (int i = 0; i < cap && !bot.Done(); ++i) {
            if (!StepWithBot(scene, content, bot, options.dt, err))
                return static_cast<int>(ExitCode::ContentError);
        }
        out << bot.Report().Line() << "\n" << std::flush;
        tally.Add(bot.Report());
    }
    return static_cast<int>(tally.unfinished > 0 ? ExitCode::Unfinished : ExitCode::Ok);
}

int RunBotLevels(const AppOptions& options, std::ostream& out, std::ostream& err) {
    BotTally tally;
    if (!options.HasLevelRange())
        return RunBot(options, options.level, options.level, out, err, tally);

    const auto started = std::chrono::steady_clock::now();
    const int code = RunBot(options, options.firstLevel, options.lastLevel, out, err, tally);
    if (code == static_cast<int>(ExitCode::ContentError))
        return code;
    out << std::fixed << std::setprecision(3) << "bots: " << tally.Counts()
        << " wall=" << SecondsSince(started) << "s\n";
    return code;
}

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    if (options.soakLevels > 0)
        return RunSoak(options, out, err);
    if (options.bot)
        return RunBotLevels(options, out, err);

    // The app may read the clock; the scene only ever sees the fixed delta.
    const auto started = std::chrono::steady_clock::now();

    AppContent content(options);
    engine::Scene scene(options.seed);
    if (!content.LoadInto(scene, options.SceneName(), err)) {
        return static_cast<int>(ExitCode::ContentError);
    }

    for (int i = 0; i < options.frames; ++i) {
        scene.Tick(options.dt);
        if (!FollowSceneLoad(scene, content, err))
            return static_cast<int>(ExitCode::ContentError);
    }

    out << std::fixed << std::setprecision(3) << "headless: frames=" << options.frames
        << " simulated=" << scene.Time().time << "s objects=" << scene.ObjectCount()
        << " wall=" << SecondsSince(started) << "s\n";
    return static_cast<int>(ExitCode::Ok);
}

}  // namespace app
