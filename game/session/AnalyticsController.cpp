/*
 * Forwards game events to the platform's analytics service and brings up the social SDK. Awake
 * starts both services and claims Instance; each Log method then looks the analytics service up
 * through the scene, sends its event and passes a text line to Echo. The three level events share
 * ProgressionName, so the start, completion and failure of one level carry the same name.
 */
#include "game/session/AnalyticsController.h"

#include <cstdint>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Platform.h"

namespace game {

AnalyticsController* AnalyticsController::Instance = nullptr;

void AnalyticsController::Awake() {
    engine::Platform& platform = scene().System<engine::Platform>();
    engine::SocialSdk& social = platform.Social();
    // An SDK that is already up only gets the activation; automatic event logging is switched on
    // in the callback of a first initialisation.
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        // Kept in a local because calling scene() inside the lambda would need `this` captured,
        // which ties the callback to this component's lifetime.
        engine::Scene* sceneOfGame = &scene();
        social.Init([&social] { InitCallback(social); },
                    [sceneOfGame](bool shown) { OnVisibilityChanged(*sceneOfGame, shown); });
    }
    // Does not depend on the outcome above: analytics starts even when the social SDK fails to
    // initialise.
    platform.Analytics().Initialise();
    if (Instance == nullptr)
        Instance = this;
    gameObject().DontDestroyOnLoad();
}

void AnalyticsController::OnDestroy() {
    // A second component that is destroyed must not clear the pointer to the one in use.
    if (Instance == this)
        Instance = nullptr;
}

void AnalyticsController::Reflect(engine::Reflector& r) {
    r.Value("debugEvents", debugEvents);
}

void AnalyticsController::InitCallback(engine::SocialSdk& social) {
    if (social.IsInitialized()) {
        social.ActivateApp();
        social.EnableAutoLogAppEvents();
    } else {
        engine::Log::Info("Failed to initialize the social SDK");
    }
}

void AnalyticsController::OnVisibilityChanged(engine::Scene& scene, bool gameShown) {
    // Game time stands still while the SDK's own screens cover the game.
    scene.Time().timeScale = gameShown ? 1.0f : 0.0f;
}

std::string AnalyticsController::ProgressionName(int level) {
    // Widened first, so the lowest int negates without overflow.
    const int64_t number = level;
    const int64_t magnitude = number < 0 ? -number : number;
    std::string digits = std::to_string(magnitude);
    // The fill counts digits only and the sign is added afterwards: -7 gives "Level -007", and
    // 1234 keeps its four digits.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return std::string("Level ") + (number < 0 ? "-" : "") + digits;
}

void AnalyticsController::LogGameLaunched() {
    scene().System<engine::Platform>().Analytics().DesignEvent("Game Launched");
    Echo("Game Launched");
}

void AnalyticsController::LogLevelStart(int level) {
    scene().System<engine::Platform>().Analytics().ProgressionEvent(
        engine::ProgressionStatus::Start, ProgressionName(level));
    Echo("Level Start " + std::to_string(level));
}

void AnalyticsController::LogLevelComplete(int level) {
    scene().System<engine::Platform>().Analytics().ProgressionEvent(
        engine::ProgressionStatus::Complete, ProgressionName(level));
    Echo("Level Complete " + std::to_string(level));
}

void AnalyticsController::LogLevelFail(int level) {
    scene().System<engine::Platform>().Analytics().ProgressionEvent(engine::ProgressionStatus::Fail,
                                                                    ProgressionName(level));
    Echo("Level Fail " + std::to_string(level));
}

void AnalyticsController::LogSessionStart(int sessions, int secondsSinceLastSession) {
    const std::string name = "Session:" + std::to_string(sessions) + ":Started";
    // The seconds travel as a float, which holds whole numbers exactly up to 16,777,216, about 194
    // days.
    scene().System<engine::Platform>().Analytics().DesignEvent(
        name, static_cast<float>(secondsSinceLastSession));
    Echo("Session start " + std::to_string(sessions) + ":Started" +
         std::to_string(secondsSinceLastSession));
}

void AnalyticsController::LogSessionEnd(int sessions, int sessionDuration) {
    const std::string name = "Session:" + std::to_string(sessions) + ":Played";
    scene().System<engine::Platform>().Analytics().DesignEvent(name,
                                                               static_cast<float>(sessionDuration));
    Echo("Session end " + std::to_string(sessions) + ":Played" + std::to_string(sessionDuration));
}

// Callers build the line before this check, so the text is put together even when debugEvents is
// off.
void AnalyticsController::Echo(const std::string& line) const {
    if (debugEvents)
        engine::Log::Info(line);
}

}  // namespace game
