/*
 * Supplies the version string, passes URLs to the installed opener or else logs them, and hands
 * out a pending scene request once.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"

namespace engine {

std::string_view Application::Version() const {
    return BRICKTRACK_VERSION;
}

void Application::OpenURL(const std::string& url) const {
    if (_urlOpener) {
        _urlOpener(url);
    } else {
        Log::Info("OpenURL (no opener installed): ", url);
    }
}

std::optional<std::string> Application::TakeSceneLoadRequest() {
    std::optional<std::string> request = std::move(_sceneLoad);
    // A moved-from optional still holds a value, so without the reset the next call would report
    // another request.
    _sceneLoad.reset();
    return request;
}

}  // namespace engine
