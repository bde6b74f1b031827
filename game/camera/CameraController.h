#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SplineFollower;
class Transform;
}  // namespace engine

namespace game {

// The camera rig. At each spawn the camera becomes a child of the level's camera pivot, whose
// spline follower carries it along the track; this class owns the framing and every timed
// camera move of a run (start, turns, stop of fire, crash, finish).
class CameraController : public engine::Component {
    COMPONENT_TYPE(CameraController)
public:
    engine::Camera* mainCam() const { return _mainCam; }
    engine::SplineFollower* Follower() const;  // null until Setup, or once its level is gone

    void Setup(engine::Transform* camPivot);
    void Follow();
    void HitTurn();
    void StopFiring();
    // Both stops end every pending move of the rig's speed and offset first (a turn's delayed
    // restore included), so nothing starts the rig again once the run is over.
    void InstantStop();
    void Stop();
    void EndAnim(float endM, float d);
    void Reset();

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;
    static constexpr float BlendDuration = 0.65f;

    void ResetT(engine::Transform* p);
    void EndPendingMoves();

    float _startFov = 60.0f;
    engine::Camera* _mainCam = nullptr;  // on this object
    engine::Ref<engine::SplineFollower> _follower;
};

}  // namespace game
