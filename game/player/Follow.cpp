/*
 * Copies the target's position each frame; with no target the object stays put.
 */
#include "game/player/Follow.h"

#include "engine/content/Reflector.h"

namespace game {

void Follow::LateUpdate() {
    if (engine::Transform* t = target.Get())
        transform().SetPosition(t->Position());
}

void Follow::Reflect(engine::Reflector& r) {
    r.Link("target", target);
}

}  // namespace game
