#include "SoakRunner.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppContent.h"
#include "BotTally.h"
#include "PlayBot.h"
#include "ResidentMemory.h"
#include "SceneSteps.h"
#include "SoakMonitor.h"
#include "engine/core/Scene.h"
#include "engine/pool/PoolPrefab.h"
#include "engine/pool/Pools.h"
#include "engine/runtime/FiniteCheck.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace app {

namespace {

// About this many samples of the curve are printed, whatever the length of the soak.
constexpr int kCurvePoints = 50;
// The first levels of a soak, whatever they are, let every measure settle (the allocator,
// the scene's first pooled effects); at most half the soak.
constexpr int kSettlingLevels = 5;

int CountObjects(const engine::Transform& root) {
    int count = 1;
    for (const engine::Transform* child : root.Children())
        count += CountObjects(*child);
    return count;
}

// The pooled templates the scene declares, as (pool, name).
using PooledTemplates = std::set<std::pair<std::string, std::string>>;

PooledTemplates DeclaredPools(const engine::Scene& scene) {
    PooledTemplates declared;
    for (const engine::Transform* root : scene.Roots()) {
        std::vector<engine::PoolPrefab*> prefabs;
        root->gameObject().GetComponentsInChildren(prefabs, true);
        for (const engine::PoolPrefab* prefab : prefabs)
            declared.emplace(prefab->pool, prefab->name);
    }
    return declared;
}

// Instances built by the pools, parked and out.
int PooledInstances(const engine::Scene& scene, const PooledTemplates& declared) {
    const auto* pools = scene.FindSystem<engine::Pools>();
    int count = 0;
    for (const auto& [pool, name] : declared)
        count += pools ? pools->InstanceCount(pool, name) : 0;
    return count;
}

// Live objects, less those of the level being played, its vehicle and the pools' parking
// objects with their idle instances: what the game keeps from level to level, which must
// not grow however big the level.
size_t KeptObjects(const engine::Scene& scene, const PooledTemplates& declared) {
    size_t others = 0;
    if (const game::GameController* controller = game::GameController::Instance) {
        if (const game::Level* level = controller->CurrentLevel())
            others += CountObjects(level->transform());
        if (const game::Player* player = controller->Player())
            others += CountObjects(player->transform());
    }
    std::set<std::string> poolNames;
    for (const auto& [pool, name] : declared)
        poolNames.insert(pool);
    for (const engine::Transform* root : scene.Roots()) {
        if (poolNames.count(root->gameObject().Name()))
            others += CountObjects(*root);  // a pool's parking object (see Pools)
    }
    return scene.ObjectCount() - std::min(others, scene.ObjectCount());
}

// The level that waits to be played, by its content name ("Level7"): once the game's levels
// have run out, the level index goes on growing while the game picks levels itself.
std::string WaitingLevelName() {
    const game::GameController* controller = game::GameController::Instance;
    const game::Level* level = controller ? controller->CurrentLevel() : nullptr;
    return level ? level->gameObject().Name() : std::string();
}

// What a level of the soak may raise (see SoakMonitor): the first few settle everything,
// a level's first play may need more of the pools and memory.
SoakWarmUp WarmUpOf(int played, int levels, bool firstPlay) {
    if (played <= std::min(kSettlingLevels, std::max(levels / 2, 1)))
        return SoakWarmUp::Settling;
    return firstPlay ? SoakWarmUp::NewLevel : SoakWarmUp::None;
}

class Soak {
public:
    Soak(const AppOptions& options, std::ostream& out, std::ostream& err)
        : _options(options), _out(out), _err(err), _content(options), _scene(options.seed) {}

    int Run() {
        if (!LoadGameAtLevel(_scene, _content, _options, _options.level, _err))
            return static_cast<int>(ExitCode::ContentError);
        const int levels = _options.soakLevels;
        const int every = std::max(1, levels / kCurvePoints);
        for (int played = 1; played <= levels; ++played) {
            const std::string name = WaitingLevelName();
            const bool firstPlay = _levelsSeen.insert(name).second;
            if (const int code = PlayOneLevel(played); code != static_cast<int>(ExitCode::Ok))
                return code;
            SoakSample sample = Measure(played);
            sample.levelName = name;
            sample.result = _lastWon ? "won" : "lost";
            const SoakWarmUp warmUp = WarmUpOf(played, levels, firstPlay);
            const std::optional<std::string> over = _monitor.Check(sample, warmUp);
            if (over || played == 1 || played % every == 0 || played == levels)
                _out << sample.Line() << "\n" << std::flush;
            if (over) {
                _err << "soak: " << *over << "\n";
                return static_cast<int>(ExitCode::SoakFailed);
            }
        }
        _out << std::fixed << std::setprecision(3) << "soak: " << _tally.Counts()
             << " warm-up=" << _monitor.WarmUpLevels() << " peak=" << std::setprecision(1)
             << static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0) << "MB"
             << std::setprecision(3) << " wall=" << WallSeconds() << "s\n";
        return static_cast<int>(ExitCode::Ok);
    }

private:
    // The bot plays the level that waits (or is about to spawn), checking every frame.
    int PlayOneLevel(int played) {
        PlayBot bot(_scene, PlayBotSettings{.steer = _options.steer});
        const int cap = BotFrameCap(_options);
        for (int frame = 1; frame <= cap && !bot.Done(); ++frame) {
            if (!StepWithBot(_scene, _content, bot, _options.dt, _err))
                return static_cast<int>(ExitCode::ContentError);
            if (std::optional<engine::NonFiniteValue> bad = engine::FindNonFiniteValue(_scene)) {
                _err << "soak: level " << played << " (index " << bot.Report().level << "), frame "
                     << frame << ": " << bad->ToString() << "\n";
                return static_cast<int>(ExitCode::SoakFailed);
            }
        }
        _tally.Add(bot.Report());
        _lastWon = bot.Report().won;
        if (!bot.Done()) {
            _out << bot.Report().Line() << "\n";
            _err << "soak: level " << played << " was not played to its end within " << cap
                 << " frames\n";
            return static_cast<int>(ExitCode::Unfinished);
        }
        return static_cast<int>(ExitCode::Ok);
    }

    SoakSample Measure(int played) const {
        SoakSample sample;
        sample.level = played;
        sample.residentBytes = ResidentBytes();
        sample.peakBytes = std::max(PeakResidentBytes(), sample.residentBytes);
        sample.objects = _scene.ObjectCount();
        const PooledTemplates pools = DeclaredPools(_scene);
        sample.objectsKept = KeptObjects(_scene, pools);
        sample.pooled = PooledInstances(_scene, pools);
        return sample;
    }

    double WallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    }

    const AppOptions& _options;
    std::ostream& _out;
    std::ostream& _err;
    const std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
    AppContent _content;
    engine::Scene _scene;
    SoakMonitor _monitor;
    BotTally _tally;
    std::set<std::string> _levelsSeen;
    bool _lastWon = false;
};

}  // namespace

int RunSoak(const AppOptions& options, std::ostream& out, std::ostream& err) {
    return Soak(options, out, err).Run();
}

}  // namespace app
