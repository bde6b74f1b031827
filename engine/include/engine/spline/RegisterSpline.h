#pragma once

namespace engine {

class ComponentRegistry;

// Registers SplineComputer and SplineFollower for content.
void RegisterSplineComponents(ComponentRegistry& registry);

}  // namespace engine
