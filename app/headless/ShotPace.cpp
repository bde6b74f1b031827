#include "ShotPace.h"

#include <algorithm>

namespace app {

void ShotPace::Start(double now, int shotsSoFar) {
    _running = true;
    _counted = shotsSoFar;
    _lastShot = now;
    _shots = 0;
    _longestQuiet = 0.0;
}

void ShotPace::Sample(double now, int shotsFired, bool firingStopped) {
    if (!_running)
        return;
    // The quiet ends at the frame a ball leaves, or when the cannon is put away.
    _longestQuiet = std::max(_longestQuiet, now - _lastShot);
    if (shotsFired > _counted) {
        _shots += shotsFired - _counted;
        _counted = shotsFired;
        _lastShot = now;
    }
    if (firingStopped)
        _running = false;
}

}  // namespace app
