#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>

namespace engine {
class Scene;
}

namespace app {

// Delivers the system's pause, resume and quit to the running scene (the game saves on pause
// and on quit). Phones announce going to the background through SDL's event filter, which
// runs at once, possibly on another thread, and the process may be frozen right after it, so
// the scene hears it inside the filter rather than on the next frame. The main loop holds
// SceneLock() while it ticks and draws, so the filter waits for the frame to end instead of
// running into it. Only one AppLifecycle may exist at a time (SDL has one filter).
class AppLifecycle {
public:
    explicit AppLifecycle(engine::Scene& scene);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    std::mutex& SceneLock() { return _lock; }
    // For SDL_QUIT seen by the main loop: delivers quit unless the system already did.
    void DeliverQuit();
    // The app goes to the background (true) or comes back (false); repeats are ignored. For
    // hosts that learn of it other than through SDL (the browser page's visibility).
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

private:
    static int Filter(void* self, SDL_Event* event);
    void OnSystemEvent(Uint32 type);

    std::mutex _lock;
    engine::Scene& _scene;
    std::atomic<bool> _paused = false;
    bool _quitDelivered = false;
};

}  // namespace app
