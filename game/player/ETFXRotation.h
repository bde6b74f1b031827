#pragma once

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Spins its object at a constant angular speed: the vehicle's wheels and the end screen's
// win rays. The vehicle tweens `rotateVector` to spin the wheels up and down.
class ETFXRotation : public engine::Component {
    COMPONENT_TYPE(ETFXRotation)
public:
    enum class SpaceEnum : int32_t { Local = 0, World = 1 };

    glm::vec3 rotateVector{0.0f};  // degrees per second about each axis
    SpaceEnum rotateSpace = SpaceEnum::Local;

    void Update() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace game

template <>
struct engine::EnumInfo<game::ETFXRotation::SpaceEnum> {
    static constexpr EnumEntry entries[] = {{"Local", 0}, {"World", 1}};
};
