/*
 * Handles what happens to a wall as a whole. StructureHit and Collapse pass one call down to every
 * brick below it, while Update asks LeftBehind whether the camera has passed the structure and
 * switches the object off if so.
 */
#include "game/firing/Structure.h"

#include <vector>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/firing/Brick.h"
#include "game/session/GameController.h"

namespace game {

void Structure::StructureHit() {
    std::vector<Brick*> bricks;
    gameObject().GetComponentsInChildren(bricks);
    for (Brick* brick : bricks)
        brick->Fall();
}

void Structure::Collapse() {
    if (_collapsed)
        return;
    _collapsed = true;
    std::vector<Brick*> bricks;
    gameObject().GetComponentsInChildren(bricks);
    for (Brick* brick : bricks)
        brick->Hit(true, true);
}

void Structure::Update() {
    GameController* controller = GameController::Instance;
    CameraController* rig = controller ? controller->camController.Get() : nullptr;
    engine::Camera* camera = rig ? rig->mainCam() : nullptr;
    if (!camera)
        return;
    const engine::Transform& view = camera->transform();
    if (LeftBehind(view.Position(), view.Forward()))
        gameObject().SetActive(false);
}

bool Structure::LeftBehind(glm::vec3 cameraPosition, glm::vec3 cameraForward) const {
    // Along the ground only: the camera looks down at the road, which would tilt its plane.
    const glm::vec3 ahead(cameraForward.x, 0.0f, cameraForward.z);
    // A camera looking straight up or down has no direction along the ground, and normalizing a
    // near-zero vector gives no usable one; the structure then stays.
    if (glm::dot(ahead, ahead) < 1e-6f)
        return false;
    const glm::vec3 forward = glm::normalize(ahead);
    auto behind = [&](glm::vec3 p) {
        // Signed distance along the view: with the camera at z = 50 facing +z, a brick at z = 39
        // gives -11 and is behind, one at z = 41 gives -9 and is not.
        return glm::dot(p - cameraPosition, forward) < -kLeftBehindMargin;
    };
    if (!behind(transform().Position()))
        return false;
    // Knocked-out bricks may have flown ahead of their structure.
    for (const engine::Transform* brick : transform().Children()) {
        if (!behind(brick->Position()))
            return false;
    }
    return true;
}

void Structure::Reflect(engine::Reflector& r) {
    r.Enum("facingDir", facingDir);
}

}  // namespace game
