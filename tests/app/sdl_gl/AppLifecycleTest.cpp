#include <gtest/gtest.h>

#include "AppLifecycle.h"
#include "engine/core/Scene.h"

namespace {

class LifecycleProbe : public engine::Component {
    COMPONENT_TYPE(LifecycleProbe)
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// The system's events reach the scene inside SDL's event filter, i.e. before SDL_PushEvent
// returns: a phone may freeze the app right after announcing the background.
TEST(AppLifecycle, SystemEventsReachTheSceneAtOnceAndQuitOnlyOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        engine::Scene scene;
        auto* probe = scene.CreateObject("Saver").AddComponent<LifecycleProbe>();
        app::AppLifecycle lifecycle(scene);

        Push(SDL_APP_WILLENTERBACKGROUND);
        EXPECT_EQ(probe->heard, std::vector<std::string>{"pause"});
        EXPECT_TRUE(lifecycle.IsPaused());
        Push(SDL_APP_WILLENTERBACKGROUND);  // repeated: no second save
        Push(SDL_APP_DIDENTERFOREGROUND);
        Push(SDL_APP_TERMINATING);
        lifecycle.DeliverQuit();  // SDL_QUIT after termination: already told
        EXPECT_EQ(probe->heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
