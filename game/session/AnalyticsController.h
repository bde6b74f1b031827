#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Scene;
class SocialSdk;
}  // namespace engine

namespace game {

// The one place where the game talks to its reporting services: the analytics service gets
// the game's events, the social network's SDK is initialised and told when the app is
// activated. Created with the first scene, before the GameController, and kept across scene
// loads; reached through Instance.
//
// Events (N a 1-based level number, S a session number, T whole seconds):
//   LogGameLaunched          design "Game Launched"
//   LogLevelStart(N)         progression Start, "Level 007" (at least three digits)
//   LogLevelComplete(N)      progression Complete, same name
//   LogLevelFail(N)          progression Fail, same name
//   LogSessionStart(S, T)    design "Session:S:Started" with the value T
//   LogSessionEnd(S, T)      design "Session:S:Played" with the value T
// With debugEvents set each event is echoed to the debug log after it is sent.
class AnalyticsController : public engine::Component {
    COMPONENT_TYPE(AnalyticsController)
public:
    static AnalyticsController* Instance;

    bool debugEvents = false;

    void LogGameLaunched();
    void LogLevelStart(int level);
    void LogLevelComplete(int level);
    void LogLevelFail(int level);
    void LogSessionStart(int sessions, int secondsSinceLastSession);
    void LogSessionEnd(int sessions, int sessionDuration);

    // "Level " and the number with at least three digits, zero-filled: 7 -> "Level 007".
    static std::string ProgressionName(int level);

    // Initialises both services, takes Instance when it is empty, survives scene loads.
    void Awake() override;
    // Gives up Instance if it holds this bridge.
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    // The social SDK's callbacks. They reach only the SDK and the scene's time, both of which
    // outlive every bridge object, so they stay safe after this component is gone.
    static void InitCallback(engine::SocialSdk& social);
    static void OnVisibilityChanged(engine::Scene& scene, bool gameShown);

    void Echo(const std::string& line) const;
};

}  // namespace game
