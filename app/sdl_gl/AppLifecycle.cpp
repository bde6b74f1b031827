#include "AppLifecycle.h"

#include "engine/core/Scene.h"

namespace app {

AppLifecycle::AppLifecycle(engine::Scene& scene) : _scene(scene) {
    SDL_SetEventFilter(&AppLifecycle::Filter, this);
}

AppLifecycle::~AppLifecycle() {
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
    std::lock_guard<std::mutex> hold(_lock);
    if (type == SDL_APP_WILLENTERBACKGROUND && !_paused) {
        _paused = true;
        _scene.NotifyApplicationPause(true);
    } else if (type == SDL_APP_DIDENTERFOREGROUND && _paused) {
        _paused = false;
        _scene.NotifyApplicationPause(false);
    } else if (type == SDL_APP_TERMINATING && !_quitDelivered) {
        _quitDelivered = true;
        _scene.NotifyApplicationQuit();
    }
}

void AppLifecycle::DeliverQuit() {
    std::lock_guard<std::mutex> hold(_lock);
    if (_quitDelivered)
        return;
    _quitDelivered = true;
    _scene.NotifyApplicationQuit();
}

}  // namespace app
