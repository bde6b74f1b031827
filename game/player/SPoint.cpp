/*
 * Hides a track marker's visuals when it wakes, leaving the object itself active at its position.
 */
#include "game/player/SPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
void HideRenderer(const engine::GameObject& object) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>())
        renderer->SetEnabled(false);
}
}  // namespace

void SPoint::Awake() {
    HideRenderer(gameObject());
    // Other children and deeper descendants keep their renderers.
    if (engine::Transform* child = transform().GetChild(0))
        HideRenderer(child->gameObject());
}

}  // namespace game
