/*
 * Turns the object each frame by a small step, applied about its own axes or the world's.
 */
#include "game/player/ETFXRotation.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "game/session/Constants.h"

namespace game {

void ETFXRotation::Update() {
    // Scaled by frame time: 90 degrees per second over 0.02 s gives 1.8 degrees.
    glm::vec3 degrees = rotateVector * scene().Time().deltaTime;
    glm::quat step = engine::Euler(degrees);
    engine::Transform& t = transform();
    switch (rotateSpace) {
        case SpaceEnum::Local:
            // Quaternion order matters: a step on the right turns about the object's own axes.
            t.SetLocalRotation(t.LocalRotation() * step);
            break;
        case SpaceEnum::World:
            // On the left, it turns about the fixed world axes.
            t.SetRotation(step * t.Rotation());
            break;
        default:
            ThrowOutOfRange("ETFXRotation.SpaceEnum", static_cast<int32_t>(rotateSpace));
    }
}

void ETFXRotation::Reflect(engine::Reflector& r) {
    r.Value("rotateVector", rotateVector);
    r.Enum("rotateSpace", rotateSpace);
}

}  // namespace game
