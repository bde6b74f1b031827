#pragma once

#include <vector>

#include "RunWatcher.h"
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

// How the bot plays.
struct PlayBotSettings {
    // False: after the start drag the finger stays where it is for the whole run, so the
    // vehicle keeps to the middle of the lane (the taps at the finish and on the end screen
    // are made as usual). Shows what steering is worth.
    bool steer = true;
};

// Plays one level of the loaded game scene through the pointer, as a player would: the first
// drag at the start line, steering for the run, fast taps while the finish meter is open, and
// the end screen's button; done once the next level has spawned (its report is a RunWatcher's,
// so a replay of what it played reports the same). A rate-us panel that opens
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
    bool Done() const { return _watcher.Done(); }
    // The run and its finish are over: the end screen is up, its button pressed or the next
    // level on its way.
    bool AtEndScreen() const { return _phase == Phase::EndScreen || _phase == Phase::WaitForNext; }
    // The run is on: the vehicle drives and the bot steers or taps the finish meter.
    bool InRun() const { return _phase == Phase::Steer || _phase == Phase::Tap; }
    const BotReport& Report() const { return _watcher.Report(); }

private:
    enum class Phase { WaitForStart, StartDrag, Steer, Tap, EndScreen, WaitForNext };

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
    void TapButtonOf(const engine::Component& widget);

    engine::Scene& _scene;
    PlayBotSettings _settings;
    RunWatcher _watcher;
    Phase _phase = Phase::WaitForStart;
    int _phaseFrames = 0;   // frames spent in the current phase
    float _anchorX = 0.5f;  // where the finger was when the run started (screen widths)
    float _target = 0.0f;   // the offset the finger holds
    bool _held = false;
    glm::vec2 _tapAt{-1.0f};  // a button being tapped: press this frame, release the next
    bool _tapPressed = false;
    // What steering looks at, in the order a search of the level finds it. Searching the
    // level's tree three times a frame cost the bot a tenth of the whole game's time, and
    // again at every shot (each ball is a new child of the level) still a thirtieth. A
    // level's bricks, gates and boxes all come with it: one search per level.
    engine::ObjectId _partsLevel;
    std::vector<engine::Ref<game::Brick>> _bricks;
    std::vector<engine::Ref<game::Gate>> _gates;
    std::vector<engine::Ref<game::PowerBox>> _boxes;
};

}  // namespace app
