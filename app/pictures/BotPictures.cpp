#include "BotPictures.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "AppContent.h"
#include "OffscreenRenderer.h"
#include "PlayBot.h"
#include "SceneSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameController.h"

namespace app {

namespace {

constexpr int kEndScreenSettleFrames = 45;  // 1.5 s at the default frame time

// FILE.png -> FILE-start.png: the pictures sit beside each other under the asked name.
std::string PicturePath(const std::string& path, const char* moment) {
    std::filesystem::path p(path);
    const std::string extension = p.has_extension() ? p.extension().string() : ".png";
    p.replace_extension();
    return p.string() + "-" + moment + extension;
}

bool WaitingForTheFirstDrag(const game::GameController& controller) {
    return controller.gameState == game::Constants::GameState::WaitingForInput &&
           controller.CanInteract();
}

bool EndScreenReady(const game::GameController& controller) {
    const engine::RectTransform* over = controller.overButton.Get();
    const auto* button = over ? over->GetComponent<engine::Button>() : nullptr;
    return button && over->gameObject().ActiveInHierarchy() && button->interactable;
}

}  // namespace

int RunBotPictures(const AppOptions& options) {
    FrontendOptions frontend;
    frontend.contentRoot = options.contentDir;
    frontend.width = options.width;
    frontend.height = options.height;
    frontend.seed = options.seed;
    std::string error;
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Open(frontend, error);
    if (!renderer) {
        std::cerr << error << "\n";
        return kExitNoGraphics;
    }

    AppContent content(options);
    engine::Scene scene(options.seed);
    scene.Input().screenWidth = options.width;
    scene.Input().screenHeight = options.height;
    if (!LoadGameAtLevel(scene, content, options, options.level, std::cerr))
        return static_cast<int>(ExitCode::ContentError);

    PlayBot bot(scene, PlayBotSettings{.steer = options.steer});
    bool startWritten = false;
    bool endWritten = false;
    auto write = [&](const char* moment) {
        const std::string path = PicturePath(options.screenshotPath, moment);
        if (!renderer->WritePng(scene, path, true, error)) {
            std::cerr << error << "\n";
            return false;
        }
        std::cout << "wrote " << path << "\n";
        return true;
    };
    for (int i = 0; i < BotFrameCap(options) && !endWritten; ++i) {
        const game::GameController* controller = game::GameController::Instance;
        if (controller && !startWritten && WaitingForTheFirstDrag(*controller)) {
            if (!write("start"))
                return static_cast<int>(ExitCode::ContentError);
            startWritten = true;
        }
        if (controller && startWritten && EndScreenReady(*controller)) {
            // The bot would tap the button at once: let the result caption finish its reveal.
            for (int settle = 0; settle < kEndScreenSettleFrames; ++settle)
                scene.Tick(options.dt);
            if (!write("end"))
                return static_cast<int>(ExitCode::ContentError);
            endWritten = true;
            break;
        }
        if (!StepWithBot(scene, content, bot, options.dt, std::cerr))
            return static_cast<int>(ExitCode::ContentError);
    }
    return static_cast<int>(endWritten ? ExitCode::Ok : ExitCode::Unfinished);
}

}  // namespace app
