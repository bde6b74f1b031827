#include "FramePacer.h"

#include <algorithm>

namespace app {

void FramePacer::Configure(int targetFrameRate, int vSyncCount) {
    _period = (vSyncCount <= 0 && targetFrameRate > 0) ? 1.0 / targetFrameRate : 0.0;
}

double FramePacer::BeginFrame(double now) {
    double delta = _lastStart < 0.0 ? 0.0 : std::clamp(now - _lastStart, 0.0, kMaxDelta);
    // Frames are scheduled from the previous slot, not from when this one woke, so the rate
    // holds even though sleeps overshoot a little; a frame more than a slot late starts a new
    // schedule.
    _nextStart =
        (_lastStart < 0.0 || now > _nextStart + _period) ? now + _period : _nextStart + _period;
    _lastStart = now;
    return delta;
}

double FramePacer::WaitAfterFrame(double now) {
    if (_period <= 0.0)
        return 0.0;
    return std::max(0.0, _nextStart - now);
}

}  // namespace app
