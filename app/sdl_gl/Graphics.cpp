/*
 * Brings up SDL video, then a window with its context, then the renderer, each needing the one
 * before it. OpenGraphics makes one or two driver attempts through TryWindow, which either fills
 * the caller's Graphics or leaves it empty, and gathers the reasons for failure into one message.
 */
#include "Graphics.h"

#include <SDL.h>

namespace app {

SdlVideo::SdlVideo() {
    _ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!_ok)
        _error = SDL_GetError();
}

SdlVideo::~SdlVideo() {
    // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit.
    if (_ok)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {

// One attempt at video and a window with a context on the given driver (null: SDL's choice).
// Adds the reason to `why` on failure.
bool TryWindow(const FrontendOptions& options, bool hidden, const char* driver, Graphics& out,
               std::string& why) {
    out = Graphics{};
    if (driver) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    } else {
        // Clears the hint left by an earlier attempt; otherwise "offscreen" would carry over to
        // the default one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!why.empty())
        why += "; ";
    out.video = std::make_unique<SdlVideo>();
    if (!out.video->Ok()) {
        why += std::string(driver ? driver : "default") + " video: " + out.video->Error();
        out = Graphics{};
        return false;
    }
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = hidden;
    config.resizable = !hidden;
    config.only = options.glFlavor;
    std::string error;
    out.window = GlWindow::Open(config, error);
    if (!out.window) {
        // The environment may have chosen the driver; name the one SDL took.
        const char* taken = SDL_GetCurrentVideoDriver();
        why += std::string(taken ? taken : "default") + " video: " + error;
        out = Graphics{};
        return false;
    }
    return true;
}

}  // namespace

bool OpenGraphics(const FrontendOptions& options, bool hidden, Graphics& out, std::string& error) {
    std::string why;
    // A visible run makes only the second attempt. A hidden run reaches it only when offscreen
    // failed, and `why` then holds both reasons if it fails too.
    const bool opened = (hidden && TryWindow(options, true, "offscreen", out, why)) ||
                        TryWindow(options, hidden, nullptr, out, why);
    if (!opened) {
        error = "cannot show graphics: " + why;
        return false;
    }
    std::string reason;
    out.renderer =
        Renderer::Create(out.window->Gl(), out.window->GlslPreamble(), options.contentRoot, reason);
    if (!out.renderer) {
        error = "cannot start the renderer: " + reason;
        out = Graphics{};
        return false;
    }
    return true;
}

}  // namespace app
