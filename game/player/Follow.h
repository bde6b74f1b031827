#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps its object on another object's position (not its rotation), after every update of the
// frame, so it ends each frame exactly where the target is.
class Follow : public engine::Component {
    COMPONENT_TYPE(Follow)
public:
    engine::Ref<engine::Transform> target;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game
