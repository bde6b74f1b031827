#include "game/player/Cannon.h"

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// Offsets of the recoil's extreme pose from the rest pose.
constexpr glm::vec3 kFireScaleOffset{-0.002f, 0.002f, 0.002f};
constexpr glm::vec3 kFirePosOffset{-0.0168f, -0.0424f, 0.0f};
}  // namespace

void Cannon::Awake() {
    engine::Transform* parent = launcherP ? launcherP->Parent() : nullptr;
    if (!parent || !parent->Parent()) {
        // A model without its mount cannot carry the launcher or recoil: name it for the
        // content author instead of failing on a null transform later.
        engine::Log::Error("Cannon on '", gameObject().Name(),
                           "': launcherP must be set and have a grandparent (the recoil part)");
        return;
    }
    if (engine::Transform* placeholder = launcherP->GetChild(0))
        placeholder->gameObject().SetActive(false);
    _body = parent->Parent();
    fireScale = _body->LocalScale() + kFireScaleOffset;
    firePos = _body->LocalPosition() + kFirePosOffset;
}

void Cannon::Reflect(engine::Reflector& r) {
    r.Link("launcherP", launcherP);
    r.Link("body", body);
    r.Value("range", range);
    r.Value("power", power);
}

}  // namespace game
