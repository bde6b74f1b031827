#pragma once

#include <memory>
#include <string>

#include "Frontend.h"
#include "GlWindow.h"
#include "Renderer.h"

namespace app {

// SDL initialised for video for the life of the object.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    bool _ok = false;
    std::string _error;
};

// Video, a window with a current GL context, and the renderer on it; destroyed in reverse.
struct Graphics {
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
};

// Opens window, context and renderer of options.width x options.height. Hidden (offscreen)
// runs try SDL's EGL offscreen driver first and the platform's own driver after it. On failure
// returns false with `error` naming every attempt and why it failed.
bool OpenGraphics(const FrontendOptions& options, bool hidden, Graphics& out, std::string& error);

}  // namespace app
