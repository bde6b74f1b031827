/*
 * Prepares a level as it wakes and answers the few calls made on it during play. Awake gathers the
 * gates, colours the camera and parents a finish object under the level, so later subtree searches
 * can reach that finish too. The palette is read during Awake, so Reflect has to have filled it in
 * by then for a saved palette to show. Both the sky and the finish depend on
 * GameController::Instance; without it the level still wakes, but with neither.
 */
#include "game/session/Level.h"

#include "engine/content/EnumInfo.h"
#include "engine/content/Reflector.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineComputer.h"
#include "game/camera/CameraController.h"
#include "game/player/Gate.h"
#include "game/player/SPoint.h"
#include "game/session/GameController.h"

namespace game {

// The folder is the palette's reflected enum name, so renaming an enum entry also changes the path
// that is loaded. A value with no entry falls back to Palette1.
std::string Level::PaletteMaterial(Constants::Palette palette, std::string_view part) {
    std::string_view folder = "Palette1";
    for (const engine::EnumEntry& entry : engine::EnumInfo<Constants::Palette>::entries) {
        if (entry.value == static_cast<int32_t>(palette))
            folder = entry.name;
    }
    return std::string(folder) + "/" + std::string(part);
}

void Level::Awake() {
    gameObject().GetComponentsInChildren<Gate>(allGates);
    ApplySky();

    // The finish stands on the ground below the last track marker.
    std::vector<SPoint*> points;
    gameObject().GetComponentsInChildren<SPoint>(points);
    glm::vec3 end = transform().Position();
    if (points.empty()) {
        engine::Log::Error("Level '", gameObject().Name(),
                           "' has no active SPoint track marker; its finish stands at the "
                           "level's origin");
    } else {
        // The last marker in the list is used, not the farthest one, so the order of the markers
        // decides where the level ends.
        end = points.back()->transform().Position();
    }

    const GameController* controller = GameController::Instance;
    if (!controller || !controller->endPrefab) {
        engine::Log::Error("Level '", gameObject().Name(),
                           "': no GameController with an endPrefab exists yet, so the level has "
                           "no finish (a placed level must come after the controller)");
        // Leaves _end null, so users of End() must allow for a level without a finish.
        return;
    }
    // Only the marker's x and z are kept: a marker at (3, 2, 120) puts the finish at (3, 0, 120).
    // The quaternion lists w first, so this is no rotation.
    engine::GameObject& finish = controller->endPrefab->Instantiate(
        scene(), &transform(), glm::vec3(end.x, 0.0f, end.z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _end = &finish.transform();
}

void Level::ApplySky() {
    const GameController* controller = GameController::Instance;
    const CameraController* rig = controller ? controller->camController.Get() : nullptr;
    engine::Camera* camera = rig ? rig->mainCam() : nullptr;
    if (!camera)
        return;  // a level on its own (tools, tests) has no game camera to colour
    const std::string name = PaletteMaterial(_levelPalette, "Sky");
    // If the material does not load, the camera keeps its present colour.
    if (const auto* sky = scene().System<engine::Resources>().Load<engine::Material>(name))
        camera->clearColor = sky->color;
}

engine::SplineComputer* Level::MainSpline() const {
    return mainSpline.Get();
}

void Level::EnableStartCollider() {
    if (engine::Collider* start = startCollider.Get())
        start->SetEnabled(true);
}

// Covers the whole subtree, including particle systems that came with the finish prefab.
void Level::LevelCompleted() {
    std::vector<engine::ParticleSystem*> systems;
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (engine::ParticleSystem* system : systems)
        system->Play();
}

void Level::Reflect(engine::Reflector& r) {
    r.Link("camPivot", camPivot);
    r.Value("levelSpeed", levelSpeed);
    // A level that cannot be driven to its end is a load error, not a silent stall.
    r.Require(levelSpeed > 0.0f, "levelSpeed", "must be greater than zero");
    // Checked on loading only, and on each axis, since one zero axis is enough to flatten the
    // level.
    if (r.IsLoading()) {
        const glm::vec3 scale = transform().LocalScale();
        r.Require(scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f, "scale",
                  "the level's object must not be scaled to zero");
    }
    r.Link("mainSpline", mainSpline);
    // Any collider class will do, so the link is matched on the Collider base.
    r.LinkValue("startCollider", "Collider", [this](engine::GameObject& target) {
        engine::Collider* collider = target.GetComponent<engine::Collider>();
        if (collider)
            startCollider = collider;
        // False tells the reflector that the target carries no collider; startCollider then keeps
        // its earlier value.
        return collider != nullptr;
    });
    r.Value("_levelIndex", _levelIndex);
    r.Value("_bonusLevel", _bonusLevel);
    r.Enum("_levelPalette", _levelPalette);
}

}  // namespace game
