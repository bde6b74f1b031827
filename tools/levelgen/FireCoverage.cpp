/*
 * Works out where the cannon has nothing new to shoot: Reach finds by ballistics how far ahead a
 * ball lands, and Idle and AnyInReach shift each target back by the reach to get vehicle
 * positions.
 */
#include "FireCoverage.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {
// Closer than this a target is about to be passed, or lies in pieces: it draws no fire.
constexpr float kClosest = 3.0f;
}  // namespace

float FireCoverage::Reach(glm::vec3 muzzle, glm::vec3 velocity, float gravity, float groundHeight) {
    const float drop = muzzle.y - groundHeight;
    if (gravity <= 0.0f || drop <= 0.0f)
        return muzzle.z;
    // Later root of drop + vy * t - g * t^2 / 2 = 0: with vy 0, gravity 10 and a 5 m drop,
    // sqrt(100) / 10 = 1 second.
    const float flight =
        (velocity.y + std::sqrt(velocity.y * velocity.y + 2.0f * gravity * drop)) / gravity;
    return muzzle.z + std::hypot(velocity.x, velocity.z) * flight;
}

std::vector<FireCoverage::Stretch> FireCoverage::Idle(float from, float to) const {
    std::vector<Stretch> busy;
    // With reach 20 and busy 5, a target at 30 occupies 10 to 15.
    for (float at : _targets)
        busy.push_back({at - _reach, std::min(at - _reach + _busy, at - kClosest)});
    std::sort(busy.begin(), busy.end(),
              [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    std::vector<Stretch> idle;
    float idleFrom = from;
    for (const Stretch& b : busy) {
        if (b.from > idleFrom && idleFrom < to)
            idle.push_back({idleFrom, std::min(b.from, to)});
        // The maximum stops a stretch that ends before `from` from pulling the cursor back.
        idleFrom = std::max(idleFrom, b.to);
    }
    if (idleFrom < to)
        idle.push_back({idleFrom, to});
    return idle;
}

bool FireCoverage::AnyInReach(float from, float to) const {
    return std::any_of(_targets.begin(), _targets.end(),
                       [&](float at) { return at - _reach <= to && at - kClosest >= from; });
}

}  // namespace levelgen
