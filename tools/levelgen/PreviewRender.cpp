// Level previews through the game's own renderer, offscreen (EGL with SDL's offscreen video
// driver, so no display is needed).
#include <filesystem>
#include <ostream>
#include <string>

#include "AppContent.h"
#include "AppOptions.h"
#include "OffscreenRenderer.h"
#include "Preview.h"
#include "PreviewFraming.h"
#include "SceneSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "game/camera/CameraController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace levelgen {

namespace {

// Frames of 1/30 s between loading and the start picture: the level spawns in the first, the
// interface's opening moves have finished after a second.
constexpr int kStartFrames = 30;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr float kTopFieldOfView = 40.0f;

// Turns the scene's camera to look down on the whole level, with shadows cast over all of it.
bool AimFromAbove(engine::Scene& scene, const game::Level& level, float aspect, std::ostream& err) {
    // Called only once PreviewLevel has found a current level through the controller, which is why
    // Instance is used here without a check.
    const WorldBounds bounds = VisibleBounds(level.gameObject());
    const game::CameraController* rig = game::GameController::Instance->camController.Get();
    engine::Camera* camera = rig ? rig->mainCam() : nullptr;
    // Both failures share one message; the missing camera is named first when neither is there.
    if (bounds.empty || !camera) {
        err << "preview: " << level.gameObject().Name()
            << (camera ? " has nothing to draw" : ": the scene has no game camera") << "\n";
        return false;
    }
    const TopView view = FrameFromAbove(bounds, aspect, kTopFieldOfView);
    camera->transform().SetPositionAndRotation(view.position, view.rotation);
    // The angle must be the one the framing was computed with, or the box would no longer fit the
    // picture.
    camera->fieldOfView = kTopFieldOfView;
    camera->farClipPlane = view.farClip;
    camera->fogStart = view.farClip;  // a map wants every part as clear as the nearest
    // The camera now stands far above the level, so each light's shadow distance is stretched to
    // the same reach as the far clip.
    engine::ComponentRoster<engine::Light>& lights = scene.System<engine::RenderWorld>().lights;
    for (size_t i = 0; i < lights.Size(); ++i)
        lights[i]->shadowDistance = view.farClip;
    return true;
}

}  // namespace

int PreviewLevel(const PreviewRequest& request, std::ostream& out, std::ostream& err) {
    const std::string levelName = "Level" + std::to_string(request.level);
    const std::filesystem::path levelFile =
        std::filesystem::path(request.content) / "Levels" / (levelName + ".json");
    // Checked before any graphics are opened, so a wrong number fails early. A negative level is
    // refused whatever files exist.
    if (request.level < 0 || !std::filesystem::is_regular_file(levelFile)) {
        err << "preview: " << levelFile.string() << ": no such level\n";
        return 1;
    }

    app::FrontendOptions graphics;
    graphics.contentRoot = request.content;
    graphics.width = request.width;
    graphics.height = request.height;
    std::string error;
    // Declared before the content and the scene, so it is destroyed after them.
    std::unique_ptr<app::OffscreenRenderer> renderer =
        app::OffscreenRenderer::Open(graphics, error);
    if (!renderer) {
        err << "preview: " << error << "\n";
        return 1;
    }

    app::AppOptions options;
    options.contentDir = request.content;
    app::AppContent content(options);
    engine::Scene scene(options.seed);
    scene.Input().screenWidth = request.width;
    scene.Input().screenHeight = request.height;
    if (!app::LoadGameAtLevel(scene, content, options, request.level, err))
        return 1;
    for (int i = 0; i < kStartFrames; ++i)
        scene.Tick(kFrameSeconds);
    const game::GameController* controller = game::GameController::Instance;
    const game::Level* level = controller ? controller->CurrentLevel() : nullptr;
    // The file existing does not mean the controller chose it. Comparing names catches a different
    // level being spawned, which would otherwise be pictured under the wrong number.
    if (!level || level->gameObject().Name() != levelName) {
        err << "preview: the game did not spawn " << levelName
            << " (is it within the controller's totalLevels?)\n";
        return 1;
    }

    const PreviewFiles files = PreviewFilesFor(request.screenshot);
    const std::filesystem::path folder = std::filesystem::path(files.top).parent_path();
    std::error_code made;
    // A bare file name has no folder and skips this. The error code keeps a failure from throwing;
    // it is not reported here.
    if (!folder.empty())
        std::filesystem::create_directories(folder, made);
    // The start picture has to come first, because AimFromAbove moves this same camera and changes
    // its lens and fog without putting them back.
    if (!renderer->WritePng(scene, files.start, true, error)) {
        err << "preview: " << error << "\n";
        return 1;
    }
    out << "wrote " << files.start << "\n";
    // Without the casts, 540 / 960 would be 0 in integer division instead of 0.5625.
    const float aspect = static_cast<float>(request.width) / static_cast<float>(request.height);
    if (!AimFromAbove(scene, *level, aspect, err))
        return 1;
    // If this fails, the start picture is already on disk and announced, but the result is still
    // 1.
    if (!renderer->WritePng(scene, files.top, false, error)) {
        err << "preview: " << error << "\n";
        return 1;
    }
    out << "wrote " << files.top << "\n";
    return 0;
}

}  // namespace levelgen
