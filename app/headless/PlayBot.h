#pragma once

#include <set>
#include <string>
#include <vector>

#include "ShotPace.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

namespace game {
class Brick;
class GameController;
class Gate;
class Level;
class Player;
class PowerBox;
}  // namespace game

namespace app {

// How one level went for the bot.
struct BotReport {
    int level = 0;         // the level index played (0 = Levels/Level0 on a first play)
    bool started = false;  // the vehicle stood at the start line and the bot took the run
    // For a level that never started: what the bot last saw ("no level spawned", ...).
    std::string notStarted = "no game controller in the scene";
    bool finished = false;
    bool won = false;
    int coins = 0;   // brick coins that flew into the vehicle
    int bricks = 0;  // bricks knocked out
    int shots = 0;   // balls the cannon fired
    // The longest time in seconds of driving with nothing fired, up to where the cannon is
    // put away (ShotPace).
    double quiet = 0.0;
    int frames = 0;
    double seconds = 0.0;  // simulated, from when the bot took over

    // "bot: level=0 result=won coins=7 bricks=31 shots=24 quiet=2.467s frames=842
    // simulated=28.067s", or for a level
    // that never started "bot: level=3 result=not-started (no level spawned) frames=...".
    std::string Line() const;
};

// How the bot plays.
struct PlayBotSettings {
    // False: after the start drag the finger stays where it is for the whole run, so the
    // vehicle keeps to the middle of the lane (the taps at the finish and on the end screen
    // are made as usual). Shows what steering is worth.
    bool steer = true;
};

// Plays one level of the loaded game scene through the pointer, as a player would: the first
// drag at the start line, steering for the run, fast taps while the finish meter is open, and
// the end screen's button; done once the next level has spawned. A rate-us panel that opens
// at spawn is answered with three stars.
//
// Steering: each frame the bot scores sideways offsets across the lane by what stands ahead on
// the track (standing bricks at body height that would hit the vehicle soon, gates that gain
// or lose, power boxes) and holds the finger where the best one lies. It keeps to its lane while
// the cannon clears the way and leaves it only for a wall that is still standing close ahead.
//
// Call BeforeFrame before each scene.Tick and AfterFrame after it.
class PlayBot {
public:
    explicit PlayBot(engine::Scene& scene, PlayBotSettings settings = {});

    void BeforeFrame();
    void AfterFrame();
    bool Done() const { return _phase == Phase::Done; }
    // The run and its finish are over: the end screen is up, its button pressed or the next
    // level on its way.
    bool AtEndScreen() const { return _phase >= Phase::EndScreen; }
    // The run is on: the vehicle drives and the bot steers or taps the finish meter.
    bool InRun() const { return _phase == Phase::Steer || _phase == Phase::Tap; }
    const BotReport& Report() const { return _report; }

private:
    enum class Phase { WaitForStart, StartDrag, Steer, Tap, EndScreen, WaitForNext, Done };

    glm::vec2 Pixels(float x, float y) const;  // fractions of the screen to pixels
    bool AnswerRatePanel();
    void Steer(game::Player& player);
    float SteeringTarget(const game::Player& player, const game::Level& level);
    // Finds the level's bricks, gates and power boxes again when the level or the number of
    // its direct children changed since the last search (a shot joins the level as a child;
    // the coins, dust and sounds that change the scene's count every frame do not).
    void FindLevelParts(const game::Level& level);
    // Found in an earlier frame and still what a search of the level would find now.
    bool StillInLevel(const engine::Component* part, const game::Level& level) const;
    bool MeterOpen(const game::Level& level) const;
    void CountCoins();
    void CountShots();
    void TapButtonOf(const engine::Component& widget);

    engine::Scene& _scene;
    PlayBotSettings _settings;
    double _startSeconds;  // the scene's time when the bot took over (one scene may see many)
    Phase _phase = Phase::WaitForStart;
    BotReport _report;
    engine::ObjectId _player;  // the vehicle of the level being played
    int _phaseFrames = 0;      // frames spent in the current phase
    float _anchorX = 0.5f;     // where the finger was when the run started (screen widths)
    float _target = 0.0f;      // the offset the finger holds
    bool _held = false;
    glm::vec2 _tapAt{-1.0f};  // a button being tapped: press this frame, release the next
    bool _tapPressed = false;
    std::set<uint64_t> _coinLives;  // brick coins seen in flight, by object id
    ShotPace _pace;
    // What steering looks at, in the order a search of the level finds it. Searching the
    // level's tree three times a frame cost the bot a tenth of the whole game's time.
    engine::ObjectId _partsLevel;
    size_t _partsLevelChildren = 0;
    std::vector<engine::Ref<game::Brick>> _bricks;
    std::vector<engine::Ref<game::Gate>> _gates;
    std::vector<engine::Ref<game::PowerBox>> _boxes;
};

}  // namespace app
