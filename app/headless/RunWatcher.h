#pragma once

#include <set>
#include <string>

#include "ShotPace.h"
#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
}

namespace app {

// How one level went.
struct BotReport {
    int level = 0;         // the level index played (0 = Levels/Level0 on a first play)
    bool started = false;  // the vehicle stood at the start line, ready for the first drag
    // For a level that never started: what was last seen ("no level spawned", ...).
    std::string notStarted = "no game controller in the scene";
    bool finished = false;     // the next level's vehicle has come
    bool resultShown = false;  // the end screen has shown how the level went (in `won`)
    bool won = false;
    int coins = 0;   // brick coins that flew into the vehicle
    int bricks = 0;  // bricks knocked out
    int shots = 0;   // balls the cannon fired
    // The longest time in seconds of driving with nothing fired, up to where the cannon is
    // put away (ShotPace).
    double quiet = 0.0;
    int frames = 0;
    double seconds = 0.0;  // simulated, from when the watch began

    // "bot: level=0 result=won coins=7 bricks=31 shots=24 quiet=2.467s frames=842
    // simulated=28.067s", or for a level that never started "bot: level=3 result=not-started (no
    // level spawned) frames=...". The result is "unfinished" until the end screen has shown it.
    std::string Line() const;
};

// Watches one level of the game's scene being played, by the bot or by a recording played
// back, and keeps its report from what the scene shows: the start when the vehicle waits at the
// start line, the coins that fly into the vehicle during the run, the result and the bricks
// knocked out once the end screen's button can be pressed, and the end once the next level's
// vehicle has spawned. The bot's line and a replay's line come from here alike, so a replay of
// the bot's recording prints the bot's line.
//
// Call BeforeFrame before each scene.Tick and AfterFrame after it; the frame in which the watch
// ends is counted.
class RunWatcher {
public:
    explicit RunWatcher(engine::Scene& scene);

    void BeforeFrame();
    void AfterFrame();
    bool Done() const { return _report.finished; }
    // The end screen is up: the run and its finish are over.
    bool RunOver() const { return _runOver; }
    const BotReport& Report() const { return _report; }

private:
    void CountCoins();
    void CountShots();

    engine::Scene& _scene;
    double _startSeconds;  // the scene's time when the watch began (one scene may see many)
    BotReport _report;
    engine::ObjectId _player;  // the vehicle of the level being watched
    bool _runOver = false;
    bool _doneBefore = false;       // the watch had ended before this frame
    std::set<uint64_t> _coinLives;  // brick coins seen in flight, by object id
    bool _paceStarted = false;
    ShotPace _pace;
};

}  // namespace app
