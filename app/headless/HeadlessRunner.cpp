#include "HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>

#include "AppContent.h"
#include "BotTally.h"
#include "PlayBot.h"
#include "RecordWriter.h"
#include "ReplayRunner.h"
#include "RunRecorder.h"
#include "SceneSteps.h"
#include "SoakRunner.h"
#include "StateHash.h"
#include "engine/core/Scene.h"
#include "engine/services/Platform.h"

namespace app {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Wall time of the bot's frames, for comparing builds (--timing): the same level played by
// the same bot must take the same frames everywhere, so only the clock differs. The heaviest
// frame is looked for in the run itself (bricks breaking), not in the first frame, where the
// level starts up, nor at the end screen, where the next one is built.
class FrameTimes {
public:
    void Add(double seconds, bool inRun) {
        _total += seconds;
        if (inRun && seconds > _heaviest) {
            _heaviest = seconds;
            _heaviestFrame = _frames;
        }
        ++_frames;
    }
    // "timing: frames=547 wall=0.041s simulated-per-wall=444.7x heaviest=0.345ms frame=87"
    // (heaviest: of the run's frames)
    std::string Line(double simulatedSeconds) const {
        char text[160];
        std::snprintf(text, sizeof text,
                      "timing: frames=%d wall=%.4fs simulated-per-wall=%.1fx heaviest=%.3fms "
                      "frame=%d",
                      _frames, _total, _total > 0.0 ? simulatedSeconds / _total : 0.0,
                      _heaviest * 1000.0, _heaviestFrame);
        return text;
    }

private:
    double _total = 0.0;
    double _heaviest = 0.0;
    int _frames = 0;
    int _heaviestFrame = 0;
};

// Where the recording of `level` goes: --record FILE for one level, FILE/LevelN.run for a range.
std::string RecordingPath(const AppOptions& options, int level) {
    if (!options.HasLevelRange())
        return options.recordPath;
    return options.recordPath + "/Level" + std::to_string(level) + ".run";
}

// The bot plays levels first..last, each in a scene of its own that starts at that index, and
// prints a line for each. -1 for both: the one saved level. With --record each level's run is
// written as it ended, its content read afresh so the recording names just the files it used.
int RunBot(const AppOptions& options, int first, int last, std::ostream& out, std::ostream& err,
           BotTally& tally) {
    const bool recording = !options.recordPath.empty();
    auto content = std::make_unique<AppContent>(options);
    const int cap = BotFrameCap(options);
    for (int level = first; level <= last; ++level) {
        if (recording && level > first)
            content = std::make_unique<AppContent>(options);
        engine::Scene scene(options.seed);
        RunRecorder recorder;
        if (recording) {
            if (level >= 0)
                scene.System<engine::Platform>().Application().launch.level = level;
            content->Prepare(scene);
            recorder.Begin(scene, options.seed);
        }
        if (!LoadGameAtLevel(scene, *content, options, level, err))
            return static_cast<int>(ExitCode::ContentError);
        PlayBot bot(scene, PlayBotSettings{.steer = options.steer});
        FrameTimes times;
        for (int i = 0; i < cap && !bot.Done(); ++i) {
            const bool inRun = bot.InRun();
            const auto frameStart = std::chrono::steady_clock::now();
            if (!StepWithBot(scene, *content, bot, options.dt, err,
                             recording ? &recorder : nullptr))
                return static_cast<int>(ExitCode::ContentError);
            times.Add(SecondsSince(frameStart), inRun);
        }
        out << bot.Report().Line() << "\n";
        if (options.timing)
            out << times.Line(bot.Report().seconds) << "\n";
        out << std::flush;
        tally.Add(bot.Report());
        if (recording) {
            const RunOutcome outcome{bot.Report().Line() + "\n", StateHash(scene)};
            std::string error;
            if (!WriteRunRecord(RecordingPath(options, level),
                                recorder.Take(content->Ledger(), outcome), error)) {
                err << "bricktrack: " << error << "\n";
                return static_cast<int>(ExitCode::Failed);
            }
        }
    }
    return static_cast<int>(tally.unfinished > 0 ? ExitCode::Unfinished : ExitCode::Ok);
}

int RunBotLevels(const AppOptions& options, std::ostream& out, std::ostream& err) {
    BotTally tally;
    if (!options.HasLevelRange()) {
        int code = static_cast<int>(ExitCode::Ok);
        for (int i = 0; i < options.repeat && code == static_cast<int>(ExitCode::Ok); ++i)
            code = RunBot(options, options.level, options.level, out, err, tally);
        return code;
    }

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
    if (!options.replayPath.empty())
        return RunReplay(options, out, err);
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
        if (!StepFrame(scene, content, options.dt, err))
            return static_cast<int>(ExitCode::ContentError);
    }

    out << std::fixed << std::setprecision(3) << "headless: frames=" << options.frames
        << " simulated=" << scene.Time().time << "s objects=" << scene.ObjectCount()
        << " wall=" << SecondsSince(started) << "s\n";
    return static_cast<int>(ExitCode::Ok);
}

}  // namespace app
