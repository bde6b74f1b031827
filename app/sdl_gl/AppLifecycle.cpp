/*
 * Passes SDL's background, foreground and terminating events on to the scene from inside the event
 * filter. SetPaused and DeliverQuit take the same mutex that SceneLock() hands out, and it is not
 * recursive, so a thread must release it before calling either.
 */
#include "AppLifecycle.h"

#include "engine/core/Scene.h"

namespace app {

AppLifecycle::AppLifecycle(engine::Scene& scene) : _scene(scene) {
    SDL_SetEventFilter(&AppLifecycle::Filter, this);
}

AppLifecycle::~AppLifecycle() {
    // SDL holds a raw pointer to this object, which must not outlive it.
    SDL_SetEventFilter(nullptr, nullptr);
}

int AppLifecycle::Filter(void* self, SDL_Event* event) {
    static_cast<AppLifecycle*>(self)->OnSystemEvent(event->type);
    return 1;  // keep every event in the queue
}

void AppLifecycle::OnSystemEvent(Uint32 type) {
    if (type != SDL_APP_WILLENTERBACKGROUND && type != SDL_APP_DIDENTERFOREGROUND &&
        type != SDL_APP_TERMINATING) {
        return;
    }
    if (type == SDL_APP_TERMINATING) {
        DeliverQuit();
    } else {
        SetPaused(type == SDL_APP_WILLENTERBACKGROUND);
    }
}

void AppLifecycle::SetPaused(bool paused) {
    std::lock_guard<std::mutex> hold(_lock);
    if (_paused == paused)
        return;
    // Set before the scene is told, so IsPaused() already gives the new state during the
    // notification.
    _paused = paused;
    _scene.NotifyApplicationPause(paused);
}

void AppLifecycle::DeliverQuit() {
    std::lock_guard<std::mutex> hold(_lock);
    if (_quitDelivered)
        return;
    _quitDelivered = true;
    _scene.NotifyApplicationQuit();
}

}  // namespace app
