#pragma once

namespace app {

// When the next frame may start, from the game's frame settings (Application targetFrameRate
// and vSyncCount), in seconds on any steady clock the caller reads. Pure logic, so it is
// tested without a clock:
//   - vSyncCount > 0: the buffer swap waits for the display, so no extra wait (the target
//     rate is then ignored, as the game expects);
//   - otherwise targetFrameRate > 0: frames start 1 / targetFrameRate apart. A frame that
//     runs late pushes the schedule back instead of being followed by a burst of catch-up
//     frames;
//   - otherwise: as fast as possible.
class FramePacer {
public:
    // The longest frame delta handed to the game: after a stall (a debugger, a dragged window)
    // the game moves on by this much instead of jumping.
    static constexpr double kMaxDelta = 0.25;

    void Configure(int targetFrameRate, int vSyncCount);

    // Call when a frame starts; returns its delta in seconds (0 for the first, at most
    // kMaxDelta).
    double BeginFrame(double now);
    // Seconds to wait, after the frame that started last, before the next one (>= 0).
    double WaitAfterFrame(double now);

private:
    double _period = 1.0 / 30.0;  // 0: no pacing
    double _lastStart = -1.0;
    double _nextStart = 0.0;
};

}  // namespace app
