#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "GlApi.h"

namespace app {

// Which OpenGL the context speaks. Shaders are written once for both; only their first lines
// differ (see GlslPreamble).
enum class GlFlavor { Es30, Core33 };

struct WindowConfig {
    std::string title = "Bricktrack";
    int width = 540;  // window size in screen units (pixels on a normal-density display)
    int height = 960;
    bool hidden = false;  // offscreen rendering (screenshots, tests)
    bool resizable = true;
    // Try only this flavour (tests use it to check both); otherwise ES 3.0, then core 3.3.
    std::optional<GlFlavor> only;
};

// An SDL window with a current OpenGL context and its loaded entry points.
class GlWindow {
public:
    // Opens the window. Tries an OpenGL ES 3.0 context first and falls back to desktop 3.3
    // core; when neither can be made, returns null and says why for each attempt in `error`.
    // SDL's video subsystem must be initialised.
    static std::unique_ptr<GlWindow> Open(const WindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    GlFlavor Flavor() const { return _flavor; }
    const GlApi& Gl() const { return _gl; }
    // "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)", for the log.
    std::string Describe() const;
    // The lines every shader starts with for this flavour: version and default precision.
    const char* GlslPreamble() const;
    // The version line alone ("#version 300 es"), for libraries that build their own shaders.
    const char* GlslVersion() const;

    // Drawable size in pixels (larger than the window size on high-density displays).
    void DrawableSize(int& width, int& height) const;
    // 0: swap at once; n >= 1: wait for a vertical blank (SDL offers only "every one").
    void SetVsync(int vsyncCount);
    void Swap() { SDL_GL_SwapWindow(_window); }

private:
    GlWindow() = default;
    bool TryOpen(const WindowConfig& config, GlFlavor flavor, std::string& error);

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GlFlavor _flavor = GlFlavor::Es30;
    GlApi _gl;
};

}  // namespace app
