#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace levelgen {

// Where along a level's track the vehicle's cannon has something to shoot. A target at track
// distance `at` comes into the cannon's reach when the vehicle is `reach` metres short of it;
// from then on the cannon is busy with it for a short stretch (a structure falls to its first
// balls: one to three of them), and it draws no more fire once the vehicle is close.
//
// All places are metres along the track; the vehicle's position is where its cannon fires from.
class FireCoverage {
public:
    struct Stretch {
        float from = 0.0f;
        float to = 0.0f;
        float Length() const { return to - from; }
    };

    // `reach`: how far ahead of the vehicle the first cannon's balls come down; `busy`: how far
    // the vehicle drives while a target that has just come into reach keeps the cannon firing.
    FireCoverage(float reach, float busy) : _reach(reach), _busy(busy) {}

    // How far ahead of the vehicle's centre a ball comes down to `groundHeight`, shot from
    // `muzzle` (relative to that centre, +z ahead) at `velocity`, under `gravity` (m/s^2, down).
    static float Reach(glm::vec3 muzzle, glm::vec3 velocity, float gravity, float groundHeight);

    void AddTarget(float at) { _targets.push_back(at); }

    // The stretches of [from, to], in track order, where no target has just come into reach.
    std::vector<Stretch> Idle(float from, float to) const;

    // Whether any target is within reach (not yet passed) while the vehicle drives [from, to].
    bool AnyInReach(float from, float to) const;

private:
    float _reach;
    float _busy;
    std::vector<float> _targets;
};

}  // namespace levelgen
