#pragma once

#include <memory>
#include <string>

#include "Frontend.h"
#include "Graphics.h"
#include "RenderTarget.h"

namespace engine {
class Scene;
}

namespace app {

// Draws scenes into an offscreen framebuffer and writes them as PNGs: the screenshot option
// and the level tool's previews. Owns its hidden window and GL context; one per process at a
// time (SDL has one video subsystem).
//
// The first Open keeps SDL video and the GL driver loaded until the process ends: Mesa keeps
// some allocations reachable only from its own globals, and a driver unloaded before exit
// leaves them for the leak checker to report as lost.
class OffscreenRenderer {
public:
    // Graphics for pictures of options.width x options.height, with the shaders and font of
    // options.contentRoot. Null with `error` saying why when no GL context can be made.
    static std::unique_ptr<OffscreenRenderer> Open(const FrontendOptions& options,
                                                   std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the scene as it stands (its screen UI on top when `withUi`) and writes the PNG.
    // The scene's Input() screen size should match Width() x Height() from before its last
    // frame, so the camera and the UI are laid out for this picture.
    bool WritePng(engine::Scene& scene, const std::string& path, bool withUi, std::string& error);
    // Draws the scene the same way and returns its pixels: RGBA8, Width() x Height(), top row
    // first.
    std::vector<uint8_t> Capture(engine::Scene& scene, bool withUi);

    int Width() const { return _target->Width(); }
    int Height() const { return _target->Height(); }
    const RenderStats& Stats() const { return _graphics.renderer->Stats(); }
    std::string Describe() const { return _graphics.window->Describe(); }

private:
    OffscreenRenderer() = default;

    Graphics _graphics;
    std::unique_ptr<RenderTarget> _target;  // goes before the context that made it
};

}  // namespace app
