/*
 * Adds the spline path and the follower that moves along it to the given component registry.
 */
#include "engine/spline/RegisterSpline.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

void RegisterSplineComponents(ComponentRegistry& registry) {
    registry.Register<SplineComputer>();
    registry.Register<SplineFollower>();
}

}  // namespace engine
