#include "game/player/FireCadence.h"

#include "engine/core/Time.h"

namespace game {

float FireCadence::StartCycle(const engine::Time& time, float fireSpeed) {
    // A shot leaves on the first frame boundary at or after it was due, and the next recoil
    // can only start the frame after. Fire that goes on without a pause counts each cycle
    // from the moment the last shot was due, so that wait is carried into the next cycle
    // instead of being added to every one: over many shots the interval is fireSpeed at any
    // frame rate, and no single one is more than a frame off.
    _firing = true;
    float cycle = fireSpeed;
    if (time.frameCount - _shotFrame <= 1) {
        const float late = static_cast<float>(time.time - _shotDue);
        if (late > 0.0f && late < fireSpeed)
            cycle = fireSpeed - late;
    }
    _shotDue = time.time + cycle;
    return cycle;
}

void FireCadence::Release(int64_t frame) {
    _firing = false;
    _shotFrame = frame;
}

}  // namespace game
