#pragma once

#include <cstdint>

namespace engine {
struct Time;
}

namespace game {

// The rhythm of the vehicle's automatic fire: whether a recoil is under way, when the last
// shot was due and left, how many shots have left, and whether the cannon is done for the
// level. The vehicle plays the recoil and releases the shot; this keeps the interval between
// shots at the fire cycle over a whole burst, at any frame rate.
class FireCadence {
public:
    // A recoil may start: firing is still on and no recoil is under way.
    bool CanStart() const { return !_stopped && !_firing; }
    bool Firing() const { return _firing; }
    // The cannon is done for the level (stop-fire marker, crash or finish).
    bool Stopped() const { return _stopped; }
    int ShotsFired() const { return _shotsFired; }

    // A recoil starts now: returns the seconds it lasts, at most `fireSpeed`.
    float StartCycle(const engine::Time& time, float fireSpeed);
    // The recoil has ended in frame `frame`: its shot leaves now.
    void Release(int64_t frame);
    void CountShot() { ++_shotsFired; }
    void Stop() { _stopped = true; }

private:
    bool _firing = false;
    bool _stopped = false;
    double _shotDue = 0.0;    // scene time the last shot was due to leave
    int64_t _shotFrame = -2;  // frame the last shot left in
    int _shotsFired = 0;
};

}  // namespace game
