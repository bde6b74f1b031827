#pragma once

#include <cstdint>

namespace engine {

class Scene;

// The current moment of the device, as UTC ticks: units of 100 ns counted from
// 0001-01-01 00:00:00 UTC. The game measures offline time and session lengths with it.
// Nothing under engine/ or game/ reads the device's wall clock: the frontend installs a clock
// that does (Platform::SetClock), tests install a ManualClock.
class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // 1970-01-01 00:00:00 UTC in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;
    virtual int64_t NowUtcTicks() const = 0;
};

// A clock that tells the time it was set to, for tests.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcTicks = kUnixEpochTicks) : _now(utcTicks) {}

    int64_t NowUtcTicks() const override { return _now; }
    void Set(int64_t utcTicks) { _now = utcTicks; }
    // Whole or fractional seconds forward (negative: backward, as a user changing the date).
    void AdvanceSeconds(double seconds) {
        _now += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    }

private:
    int64_t _now;
};

// The platform's default where no device clock is installed (the headless runner): a fixed
// start moment plus the scene's unscaled time, so spans inside one run are right and every run
// replays the same.
class SceneTimeClock final : public Clock {
public:
    // 2026-01-01 00:00:00 UTC.
    static constexpr int64_t kStartUtcTicks = kUnixEpochTicks + 1'767'225'600 * kTicksPerSecond;

    explicit SceneTimeClock(const Scene& scene) : _scene(&scene) {}
    int64_t NowUtcTicks() const override;

private:
    const Scene* _scene;
};

}  // namespace engine
