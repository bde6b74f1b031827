#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/FinishRun.h"
#include "game/player/FireCadence.h"
#include "game/player/PowerUps.h"
#include "game/player/SteeringDrag.h"

namespace engine {
class ParticleSystem;
class SplineFollower;
struct Collision;
}  // namespace engine

namespace game {

class Brick;
class Cannon;
class Gate;
class HeightCheck;
class LauncherFPS;
class Level;
class PowerBox;

// The player's vehicle. It rides the level's track on its spline follower (follow speed =
// forward speed, motion offset = sideways position and height), shows one cannon model for its
// (power, range) steps, spins its wheels, steers from the finger, fires on its own, reacts to
// gates and power boxes, crashes into walls, and plays the finish sequence.
//
// The vehicle is the face the rest of the game talks to; each concern with state of its own
// is a part it owns:
//   SteeringDrag    the finger's drag and the offsets' easing
//   FireCadence     the rhythm of the automatic fire, and whether it is over for the level
//   PowerUps        power boxes: the hop, the timed power-ups and their bars
//   FinishRun       the finish sequence from the tilted cannon to the settled shot, with
//                   its tap meter (FinishMeter)
// What is left here is the vehicle itself, in files by concern:
//   Player.cpp           spawning, cannon selection, wheels, speed control, clean-up
//   PlayerCrash.cpp      CheckCollision, Collapse, the root's own brick reaction
//   PlayerGates.cpp      GatePass
//   PlayerFiring.cpp     the fire trigger, recoil, stop-fire and turn reactions
//   PlayerFinish.cpp     the arrival at the end of the track
class Player : public engine::Component {
    COMPONENT_TYPE(Player)
public:
    static constexpr float BlendDuration = 0.5f;

    // ---- scene fields
    float dragSpeed = 10.0f;
    float fireSpeed = 0.5f;  // seconds per fire cycle
    engine::Ref<engine::ParticleSystem> powerUpParticle;
    engine::Ref<engine::ParticleSystem> powerDownParticle;
    HeightCheck* heightCheck = nullptr;  // found by Spawned

    engine::SplineFollower* Follower() const { return _splineFollower; }
    // The run is over: the vehicle reached the end of its track or broke apart.
    bool RaceFinished() const { return _raceFinished; }
    // Balls this vehicle has fired, and whether its cannon is done for the level (stop-fire
    // marker, crash or finish): what a run's pace is measured by.
    int ShotsFired() const { return _cadence.ShotsFired(); }
    bool FiringStopped() const { return _cadence.Stopped(); }

    // ---- level cycle (Player.cpp)
    void Spawned(game::Level* level, engine::SplineFollower* camFollower);
    void Stop(bool startLevel);
    void StartRunning();
    void CoinCollected() { _finish.CoinCollected(); }
    void CleanUp() { _finish.CleanUp(); }

    // ---- crash (PlayerCrash.cpp)
    bool CheckCollision();
    // The vehicle shoves a brick: Hit(true, collapse), with a knock heard when the brick was
    // still standing.
    void KnockBrick(Brick& brick, bool collapse);

    // ---- pickups (PlayerGates.cpp, PowerUps)
    void GatePass(Gate* g);
    void CollectPowerBox(PowerBox* box) { _powerUps.Collect(*box); }

    // ---- firing (PlayerFiring.cpp)
    void StopFiring();
    void HitTurn();

    // ---- finish (PlayerFinish.cpp, FinishRun)
    void ReachedSplineEnd();
    // The coins the cannon shoots down the end lane (those collected in the run, at least
    // three once the finish has stacked them), and the tap meter's multiplier of them (1.1 to
    // 3.6; 0 until the tap window has closed).
    int FinishCoins() const { return _finish.FinishCoins(); }
    float Multiplier() const { return _finish.Multiplier(); }

    // ---- hooks
    void Update() override;      // tap meter, then the fire test
    void LateUpdate() override;  // steering
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;
    // The parts schedule their next steps on the vehicle below, and read its cannon and
    // launcher.
    friend class FinishMeter;
    friend class FinishRun;
    friend class PowerUps;

    void SetupCannon();
    void TurnWheels();
    static void CanStartLevel();
    void EnableStartC();
    void GetEndReferences();
    void Collapse();
    void CheckFire();  // the fire test, run by Update right after the tap meter
    void FireAnim();
    void Fire();
    Cannon* ActiveCannon() const;
    LauncherFPS* Launcher() const { return _launcher; }

    // Steps of the parts that wait for a tween or a delay. Delayed calls and tween completions
    // are bound to a component, so they are scheduled here: a step still pending when the
    // vehicle is cleaned up is dropped with it.
    void ResetFireball() { _powerUps.ResetFireball(); }
    void ResetSpeed() { _powerUps.ResetSpeed(); }
    void SpawnCoins() { _finish.SpawnCoins(); }
    void CollectCoins() { _finish.CollectCoins(); }
    void PrepareForFire() { _finish.PrepareForFire(); }
    void CanTap() { _finish.CanTap(); }
    void AnimTap1() { _finish.Meter().AnimTap1(); }
    void AnimTap2() { _finish.Meter().AnimTap2(); }
    void EndAnimFinished() { _finish.EndAnimFinished(); }
    void FireCoins() { _finish.FireCoins(); }
    void Settled() { _finish.Settled(); }

    engine::SplineFollower* _splineFollower = nullptr;  // on this object
    bool _raceFinished = false;
    bool _collapsed = false;
    int _powerIndex = 0;
    int _cannonIndex = 0;
    int _rangeIndex = 0;
    engine::Ref<game::Level> _level;
    engine::Tween _speedT;
    LauncherFPS* _launcher = nullptr;  // in this vehicle's subtree
    std::vector<Cannon*> _cannons;     // in this vehicle's subtree, hierarchy order

    SteeringDrag _steering{*this};
    FireCadence _cadence;
    PowerUps _powerUps{*this};
    FinishRun _finish{*this};
};

}  // namespace game
