#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

// The state of a scene reduced to a number, for telling two plays of one recording apart:
// every object in hierarchy order (name, whether it is active, world position and rotation,
// and for a body in the physics world its linear and angular velocity), then the game's
// counters (frame, simulated time, level index, game state, live objects).
//
// Values are rounded to a stated tolerance first, so that builds whose floats agree to that
// tolerance hash alike: positions to 1/1024 m (about a millimetre), rotations to 1/16384 of a
// unit quaternion's component (about 0.007 degrees), velocities to 1/256 m/s or rad/s. Two
// values either side of a step still round apart, so a hash difference says "look here", and
// the object lines say by how much.
//
// Exact steps (2^30 to the unit, finer than any float of the game's sizes) tell every bit apart:
// for finding the first frame two builds part at all, not merely beyond the tolerance.
struct HashSteps {
    double position = 1024.0;   // per metre
    double rotation = 16384.0;  // per unit of a quaternion component
    double velocity = 256.0;    // per m/s and per rad/s

    static HashSteps Exact() { return {1073741824.0, 1073741824.0, 1073741824.0}; }
};

uint64_t StateHash(const engine::Scene& scene, const HashSteps& steps = {});

// One object's part of the hash, for finding what differs between two plays.
struct ObjectState {
    std::string path;    // names from the root, a repeated name among siblings numbered: "A/B[2]"
    std::string values;  // "active=1 pos=1.2500,0.5000,7.0000 rot=... vel=... spin=..."
    uint64_t hash = 0;
};

// Every object of the scene in hierarchy order, then the counters as an object named "#game".
std::vector<ObjectState> DescribeState(const engine::Scene& scene, const HashSteps& steps = {});

// A hash as 16 hexadecimal digits.
std::string HashText(uint64_t hash);

}  // namespace app
