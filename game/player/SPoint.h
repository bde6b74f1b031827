#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks one point of a level's track: its world position is the point. The level's spline is
// built from the markers in hierarchy order (SplineSetup), and the last one places the finish
// (Level). Markers show a visual in the editor only.
class SPoint : public engine::Component {
    COMPONENT_TYPE(SPoint)
public:
    // Hides the mesh renderer of this object and of its first child, if they have one.
    void Awake() override;
};

}  // namespace game
