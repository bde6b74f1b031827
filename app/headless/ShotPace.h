#pragma once

namespace app {

// The pace of one run's fire, as the bot watches it: the balls fired, and the longest time of
// driving with nothing fired. The run's firing part is measured, from the first drag until the
// cannon is done for the level (the stop-fire marker, a crash or the finish): after the
// stop-fire marker the vehicle races to the finish with the cannon put away on purpose.
class ShotPace {
public:
    // The run starts at `now` (simulated seconds); `shotsSoFar` are not counted.
    void Start(double now, int shotsSoFar);
    // After a frame of the run: the vehicle's count of balls fired and whether its cannon is
    // done. Nothing changes before Start or once the cannon is done.
    void Sample(double now, int shotsFired, bool firingStopped);

    int Shots() const { return _shots; }
    double LongestQuiet() const { return _longestQuiet; }

private:
    bool _running = false;
    int _counted = 0;        // the vehicle's count at the last shot seen
    double _lastShot = 0.0;  // or the run's start
    int _shots = 0;
    double _longestQuiet = 0.0;
};

}  // namespace app
