#pragma once

#include <functional>
#include <iosfwd>

#include "AppOptions.h"

namespace engine {
class Scene;
}

namespace app {

class AppContent;
class PlayBot;
class RunRecorder;

// Frames a bot may take for one level when --frames does not say: five minutes of play.
constexpr int kBotFrameCap = 9000;

// The frames one level may take in a bot run: --frames when given, else kBotFrameCap.
inline int BotFrameCap(const AppOptions& options) {
    return options.frames > 0 ? options.frames : kBotFrameCap;
}

// Loads the game's scene into a fresh `scene`, starting at level index `level` (-1: the saved
// one) without writing it to the save. False after printing the content errors to `err`.
bool LoadGameAtLevel(engine::Scene& scene, AppContent& content, const AppOptions& options,
                     int level, std::ostream& err);

// Carries out a scene load the game asked for during the frame, as the phone does after it:
// objects that survive loads stay, the named scene is loaded anew. False on a content error.
bool FollowSceneLoad(engine::Scene& scene, AppContent& content, std::ostream& err);

// The frame loop's one step with no window, as the window takes it between reading input and
// drawing: the scene's tick of `dt` seconds with the input already in place, `afterTick` (when
// given), then any scene load the game asked for. False on a content error.
bool StepFrame(engine::Scene& scene, AppContent& content, float dt, std::ostream& err,
               const std::function<void()>& afterTick = {});

// One frame of `dt` seconds with the bot at the controls (StepFrame), kept by `recorder` when
// one is given. False on a content error.
bool StepWithBot(engine::Scene& scene, AppContent& content, PlayBot& bot, float dt,
                 std::ostream& err, RunRecorder* recorder = nullptr);

}  // namespace app
