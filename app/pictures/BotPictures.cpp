/*
 * Plays one level with the bot while drawing offscreen, then leaves either two pictures or one
 * contact sheet. RunBotPictures opens the renderer, loads the level and picks the mode. Both modes
 * hand PlayToEndScreen two callbacks, one run before frames and one at the settled end screen, and
 * a false from either ends the run with ContentError. The callbacks keep their progress in
 * captured locals and look up GameController::Instance at each frame, doing nothing with it while
 * it is null.
 */
#include "BotPictures.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "AppContent.h"
#include "ContactSheet.h"
#include "OffscreenRenderer.h"
#include "PlayBot.h"
#include "SceneSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"

namespace app {

namespace {

constexpr int kEndScreenSettleFrames = 45;  // 1.5 s at the default frame time

// FILE.png -> FILE-start.png: the pictures sit beside each other under the asked name.
std::string PicturePath(const std::string& path, const char* moment) {
    std::filesystem::path p(path);
    // Read before replace_extension() strips it from `p`. A name without one gets .png: "shot"
    // with the moment "start" gives "shot-start.png".
    const std::string extension = p.has_extension() ? p.extension().string() : ".png";
    p.replace_extension();
    return p.string() + "-" + moment + extension;
}

bool WaitingForTheFirstDrag(const game::GameController& controller) {
    return controller.gameState == game::Constants::GameState::WaitingForInput &&
           controller.CanInteract();
}

bool EndScreenReady(const game::GameController& controller) {
    // A missing button object or component counts as not ready, so the caller goes on playing
    // instead of failing.
    const engine::RectTransform* over = controller.overButton.Get();
    const auto* button = over ? over->GetComponent<engine::Button>() : nullptr;
    return button && over->gameObject().ActiveInHierarchy() && button->interactable;
}

// The vehicle has reached the end of the track or broken apart.
bool RunOver(const game::GameController& controller) {
    const game::Player* player = controller.Player();
    return player && player->RaceFinished();
}

// Called before each frame with the frames played since the level was spawned; false stops
// the run (a picture could not be written).
using FrameWatch = std::function<bool(int frame)>;

// Plays the loaded level with the bot until its end screen can be tapped, then lets the
// result caption finish its reveal (the bot would tap at once) and calls `atEndScreen`.
// `beforeFrame` sees every frame, the settling ones too. Returns the exit code.
int PlayToEndScreen(engine::Scene& scene, AppContent& content, const AppOptions& options,
                    const FrameWatch& beforeFrame, const FrameWatch& atEndScreen) {
    PlayBot bot(scene, PlayBotSettings{.steer = options.steer});
    for (int frame = 0; frame < BotFrameCap(options); ++frame) {
        if (!beforeFrame(frame))
            return static_cast<int>(ExitCode::ContentError);
        const game::GameController* controller = game::GameController::Instance;
        if (controller && EndScreenReady(*controller)) {
            // Plain ticks, without the bot. With the button ready at frame 300, `beforeFrame` gets
            // 301 to 344 and `atEndScreen` gets 345, so the last settled frame is not captured
            // twice.
            for (int settle = 1; settle <= kEndScreenSettleFrames; ++settle) {
                scene.Tick(options.dt);
                if (settle < kEndScreenSettleFrames && !beforeFrame(frame + settle))
                    return static_cast<int>(ExitCode::ContentError);
            }
            return static_cast<int>(atEndScreen(frame + kEndScreenSettleFrames)
                                        ? ExitCode::Ok
                                        : ExitCode::ContentError);
        }
        if (!StepWithBot(scene, content, bot, options.dt, std::cerr))
            return static_cast<int>(ExitCode::ContentError);
    }
    // The frame cap ran out with no end screen to tap, so `atEndScreen` was not called.
    return static_cast<int>(ExitCode::Unfinished);
}

bool Written(bool ok, const std::string& path, const std::string& error) {
    if (!ok) {
        std::cerr << error << "\n";
        return false;
    }
    std::cout << "wrote " << path << "\n";
    return true;
}

int StartAndEndPictures(engine::Scene& scene, AppContent& content, const AppOptions& options,
                        OffscreenRenderer& renderer) {
    bool startWritten = false;
    auto write = [&](const char* moment) {
        const std::string path = PicturePath(options.screenshotPath, moment);
        std::string error;
        // `error` goes to Written by reference, so it is read after WritePng has run, in whatever
        // order the arguments are evaluated.
        return Written(renderer.WritePng(scene, path, true, error), path, error);
    };
    auto beforeFrame = [&](int) {
        const game::GameController* controller = game::GameController::Instance;
        // The flag keeps the start picture to the first waiting frame; later ones would overwrite
        // it.
        if (controller && !startWritten && WaitingForTheFirstDrag(*controller)) {
            if (!write("start"))
                return false;
            startWritten = true;
        }
        return true;
    };
    // Without a start picture the end one is skipped, and true is returned so that the code stays
    // Ok and the check below turns it into Unfinished.
    auto atEndScreen = [&](int) { return !startWritten || write("end"); };
    const int code = PlayToEndScreen(scene, content, options, beforeFrame, atEndScreen);
    return code == static_cast<int>(ExitCode::Ok) && !startWritten
               ? static_cast<int>(ExitCode::Unfinished)
               : code;
}

int ContactSheetOfTheRun(engine::Scene& scene, AppContent& content, const AppOptions& options,
                         OffscreenRenderer& renderer) {
    ContactSheet sheet(renderer.Width(), renderer.Height());
    // -1 means the run is not over yet and nothing is sampled; 0 samples from the spawn.
    int firstFrame = options.sheetFromFinish ? -1 : 0;
    auto seconds = [&](int frame) { return frame * static_cast<double>(options.dt); };
    auto beforeFrame = [&](int frame) {
        const game::GameController* controller = game::GameController::Instance;
        if (firstFrame < 0 && controller && RunOver(*controller))
            firstFrame = frame;
        // With framesEvery 10 and the run over at frame 37, frames 37, 47, 57 and so on are added.
        // The modulo needs framesEvery above zero, which RunBotPictures checks before choosing
        // this mode.
        if (firstFrame >= 0 && (frame - firstFrame) % options.framesEvery == 0)
            sheet.Add(renderer.Capture(scene, true), seconds(frame));
        return true;
    };
    auto atEndScreen = [&](int frame) {
        // The settled end screen is added whatever its frame number, so the sheet has at least
        // this picture.
        sheet.Add(renderer.Capture(scene, true), seconds(frame));
        std::string error;
        return Written(sheet.Write(options.screenshotPath, error), options.screenshotPath, error);
    };
    return PlayToEndScreen(scene, content, options, beforeFrame, atEndScreen);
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
    // Set before the level loads, with the width and height the renderer was opened with, so the
    // scene and the picture agree on the size.
    scene.Input().screenWidth = options.width;
    scene.Input().screenHeight = options.height;
    scene.Input().safeInsets = options.safeInsets;
    if (!LoadGameAtLevel(scene, content, options, options.level, std::cerr))
        return static_cast<int>(ExitCode::ContentError);
    if (options.framesEvery > 0)
        return ContactSheetOfTheRun(scene, content, options, *renderer);
    return StartAndEndPictures(scene, content, options, *renderer);
}

}  // namespace app
