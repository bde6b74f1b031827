#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class SplineFollower;
class TextMesh;
class Text;
struct Collision;
}  // namespace engine

namespace game {

class Cannon;
class Coin;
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
// Its body is split by concern:
//   Player.cpp           spawning, cannon selection, wheels, speed control, clean-up
//   PlayerSteering.cpp   the finger: CheckInput, MouseDown
//   PlayerCrash.cpp      CheckCollision, Collapse, the root's own brick reaction
//   PlayerPickups.cpp    GatePass, CollectPowerBox and the power-up timers
//   PlayerFiring.cpp     the fire trigger, recoil, stop-fire and turn reactions
//   PlayerFinish.cpp     the finish sequence from ReachedSplineEnd to Settled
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
    int ShotsFired() const { return _shotsFired; }
    bool FiringStopped() const { return _stopFiring; }

    // ---- level cycle (Player.cpp)
    void Spawned(game::Level* level, engine::SplineFollower* camFollower);
    void Stop(bool startLevel);
    void StartRunning();
    void CoinCollected() { ++_coinsCollected; }
    void CleanUp();

    // ---- crash (PlayerCrash.cpp)
    bool CheckCollision();

    // ---- pickups (PlayerPickups.cpp)
    void GatePass(Gate* g);
    void CollectPowerBox(PowerBox* box);

    // ---- firing (PlayerFiring.cpp)
    void StopFiring();
    void HitTurn();

    // ---- finish (PlayerFinish.cpp)
    void ReachedSplineEnd();
    // The coins the cannon shoots down the end lane (those collected in the run, at least
    // three once the finish has stacked them), and the tap meter's multiplier of them (1.1 to
    // 3.6; 0 until the tap window has closed).
    int FinishCoins() const { return _coinsCollected; }
    float Multiplier() const { return _multiplier; }

    // ---- hooks
    void Update() override;      // tap meter, then the fire test
    void LateUpdate() override;  // steering (CheckInput)
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;

    void SetupCannon();
    void TurnWheels();
    static void CanStartLevel();
    void EnableStartC();
    void GetEndReferences();
    void CheckInput();
    void MouseDown();
    void Collapse();
    void ActivatePowerUp();
    void ResetFireball();
    void ResetSpeed();
    void CheckFire();       // the fire test, run by Update right after UpdateTapMeter
    float NextFireCycle();  // seconds of the recoil about to start
    void FireAnim();
    void Fire();
    void SpawnCoins();
    void CollectCoins();
    void PrepareForFire();
    void CanTap();
    void AnimTap1();
    void AnimTap2();
    void EndAnimFinished();
    void FireCoins();
    void Settled();
    void UpdateTapMeter();
    void ShowLiftHint(bool shown);
    Cannon* ActiveCannon() const;

    engine::SplineFollower* _splineFollower = nullptr;  // on this object
    engine::Ref<engine::SplineFollower> _camFollower;
    bool _dragging = false;
    bool _raceFinished = false;
    bool _stopFiring = false;
    bool _collapsed = false;
    bool _fireball = false;
    bool _canTap = false;
    bool _firing = false;
    double _shotDue = 0.0;    // scene time the last shot was due to leave
    int64_t _shotFrame = -2;  // frame the last shot left in
    float _referenceX = 0.0f;
    float _deltaAbsolute = 0.0f;
    float _leftClamp = 0.0f;
    float _rightClamp = 0.0f;
    float _hPower = 0.0f;
    float _coinAnimDuration = 0.0f;
    float _endM = 0.0f;
    float _endD = 0.0f;
    float _endX = 0.0f;
    float _multiplier = 0.0f;
    int _coinsCollected = 0;
    int _shotsFired = 0;
    int _powerIndex = 0;
    int _cannonIndex = 0;
    int _rangeIndex = 0;
    engine::Ref<engine::RectTransform> _hitCanvas;
    engine::Ref<PowerBox> _pBox;
    engine::Ref<engine::Image> _hitFill;
    glm::vec3 _previousPosition{0.0f};
    glm::vec3 _screenPoint{0.0f};
    engine::Ref<game::Level> _level;
    engine::Tween _speedT;
    LauncherFPS* _launcher = nullptr;  // in this vehicle's subtree
    std::vector<Cannon*> _cannons;     // in this vehicle's subtree, hierarchy order
    std::vector<engine::Ref<Coin>> _myCoins;
    engine::Ref<engine::Text> _tap1;
    engine::Ref<engine::Text> _tap2;
    // Only a fresh press fills the meter. A finger still down from the run when the window
    // opens counts once it is lifted and put down again; until then this hint says so.
    engine::Ref<engine::RectTransform> _liftHint;
    bool _heldIntoWindow = false;
};

}  // namespace game
