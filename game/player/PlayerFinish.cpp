// The end of the track: the vehicle stops, returns to the middle of the track, tells the game
// the run is won, and its finish sequence (FinishRun) takes over.

#include "engine/spline/SplineFollower.h"
#include "game/player/FollowerTweens.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"

namespace game {

void Player::ReachedSplineEnd() {
    _raceFinished = true;
    _cadence.Stop();
    Stop(false);
    if (_splineFollower) {
        FollowerTweens::Offset(*_splineFollower, {0.0f, _splineFollower->motionOffset.y},
                               BlendDuration);
    }
    if (GameController* controller = GameController::Instance)
        controller->SplineFinished(true);
    _finish.TiltCannon();
}

}  // namespace game
