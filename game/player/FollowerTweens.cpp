/*
 * Both tweens run in the scene's tween system and reach the follower's field through a getter and
 * a setter.
 */
#include "game/player/FollowerTweens.h"

#include "engine/core/Scene.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween FollowerTweens::Speed(engine::SplineFollower& follower, float end, float duration) {
    // The lambdas run after this call returns; naming the follower as the tween's target keeps
    // them from outliving it.
    engine::SplineFollower* f = &follower;
    return follower.scene().System<engine::Tweens>().To(
        follower, [f] { return f->followSpeed; }, [f](float v) { f->followSpeed = v; }, end,
        duration);
}

engine::Tween FollowerTweens::Offset(engine::SplineFollower& follower, glm::vec2 end,
                                     float duration) {
    engine::SplineFollower* f = &follower;
    return follower.scene().System<engine::Tweens>().To(
        follower, [f] { return f->motionOffset; }, [f](glm::vec2 v) { f->motionOffset = v; }, end,
        duration);
}

}  // namespace game
