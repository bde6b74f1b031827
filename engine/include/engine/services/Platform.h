#pragma once

#include <memory>

#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/Haptics.h"
#include "engine/services/SocialSdk.h"

namespace engine {

class FileSystem;
class SaveStore;

// The platform's services for the game, reached by scene.System<Platform>():
//
//   auto& platform = scene.System<Platform>();
//   platform.Analytics().DesignEvent("Game Launched");
//   platform.Application().OpenURL(storeUrl);
//
// Each service has a default that works anywhere (analytics to a file in the data folder, a
// social SDK that initialises at once, haptics that do nothing, a clock that starts at a fixed
// moment and runs with the scene's unscaled time, a save store in the data folder); the frontend or
// a test replaces any of them with Set*, before or during the game. A default is made on first use,
// so the frontend sets the data folder before the game first reports an event. Setting null
// brings the default back on next use. Services live as long as the scene (scene changes
// within it keep them).
class Platform final : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kPlatform;  // see SystemOrder.h

    explicit Platform(Scene& scene);
    ~Platform() override;

    AnalyticsSink& Analytics();
    void SetAnalytics(std::unique_ptr<AnalyticsSink> analytics);

    SocialSdk& Social();
    void SetSocial(std::unique_ptr<SocialSdk> social);

    engine::Haptics& Haptics();
    void SetHaptics(std::unique_ptr<engine::Haptics> haptics);

    engine::Application& Application() { return _application; }

    // The device's clock (Clock.h). The frontend installs one that reads the wall clock.
    engine::Clock& Clock();
    void SetClock(std::unique_ptr<engine::Clock> clock);

    // The game's save store, made on first use in the data folder, so set the folder first.
    // With no data folder the store keeps its values in memory only: nothing is read or
    // written. A test may install its own store.
    engine::SaveStore& SaveStore();
    void SetSaveStore(std::unique_ptr<engine::SaveStore> store);

private:
    Scene& _scene;
    engine::Application _application;
    std::unique_ptr<AnalyticsSink> _analytics;
    std::unique_ptr<SocialSdk> _social;
    std::unique_ptr<engine::Haptics> _haptics;
    std::unique_ptr<engine::Clock> _clock;
    std::unique_ptr<FileSystem> _saveFiles;  // for the store when there is no data folder
    std::unique_ptr<engine::SaveStore> _saveStore;
};

}  // namespace engine
