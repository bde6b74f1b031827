#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Scene;

// A number in the scene that is not finite (NaN or infinite), and where it sits.
struct NonFiniteValue {
    // Object names from the root down, "Level0/Wall/Brick[14]"; a name shared with a sibling
    // carries the object's child index.
    std::string objectPath;
    std::string field;  // "local position", "local rotation", "local scale", "velocity", ...
    glm::vec4 value{0.0f};
    int size = 3;  // components of `value` in use (4 for a rotation, x y z w)

    // "Level0/Wall/Brick[14]: local position is (nan, 0.5, 2)"
    std::string ToString() const;
};

// Walks every object of the scene, inactive and pooled ones included, and returns the first
// value that is not finite: a transform's local position, rotation or scale, or a rigid body's
// velocity or angular velocity. One NaN spreads through a physics world within a second, so
// long runs look after every frame and name the first one.
//
// World poses are not read: they are products of the local values (a finite chain gives a
// finite pose), and reading them would recompute every dirty matrix of the scene.
std::optional<NonFiniteValue> FindNonFiniteValue(const Scene& scene);

}  // namespace engine
