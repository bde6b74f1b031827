#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// The cannon's recoil, one home for the shot of a run and the coin shot of the finish: the
// recoil part (Cannon::GetBody) squashes to (0.95, 1, 1) and kicks back to local (0.05, -0.05,
// 0), then returns, each half taking fireSpeed * 0.5 s (default ease).
struct CannonRecoil {
    // Starts both tweens (targets: the recoil part) and returns the position tween, whose
    // completion is the moment the shot leaves.
    static engine::Tween Play(engine::Transform& recoilPart, float fireSpeed);
};

}  // namespace game
