#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

// A trigger volume on the vehicle at body height. It lists the bricks inside it, each once;
// the vehicle counts them to tell a crash into a wall (two or more) from a loose brick.
//
// Hooks: OnTriggerEnter adds a "Brick" collider, OnTriggerExit removes it.
class HeightCheck : public engine::Component {
    COMPONENT_TYPE(HeightCheck)
public:
    std::vector<engine::Ref<engine::Collider>> myBricks;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
