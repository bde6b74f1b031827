#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SplineFollower;
}

namespace game {

// Tweens of a spline follower's speed and offset, shared by the vehicle and the camera rig.
// Each targets the follower component, so it ends quietly with the object that carries it
// (kill them with Tweens::Kill(follower)). Default ease.
struct FollowerTweens {
    // followSpeed from its current value to `end` (world units per second) over `duration` s.
    static engine::Tween Speed(engine::SplineFollower& follower, float end, float duration);
    // motionOffset from its current value to `end` (x sideways, y up) over `duration` s.
    static engine::Tween Offset(engine::SplineFollower& follower, glm::vec2 end, float duration);
};

}  // namespace game
