#include "OffscreenRenderer.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// Takes one extra reference on SDL video and the GL library and never gives it back. Only when
// video is not up yet (a second renderer, or a test that holds the driver itself, finds it so)
// and both load on the offscreen driver: otherwise video is left as it was, so OpenGraphics
// can still fall back to the platform's own driver.
void KeepGlDriverLoaded() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(const FrontendOptions& options,
                                                           std::string& error) {
    KeepGlDriverLoaded();
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    if (!OpenGraphics(options, true, r->_graphics, error))
        return nullptr;
    r->_target =
        std::make_unique<RenderTarget>(r->_graphics.window->Gl(), options.width, options.height);
    if (!r->_target->IsComplete()) {
        error = "cannot make an offscreen framebuffer of " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return nullptr;
    }
    return r;
}

OffscreenRenderer::~OffscreenRenderer() = default;

std::vector<uint8_t> OffscreenRenderer::Capture(engine::Scene& scene, bool withUi) {
    engine::RenderFrame frame;
    engine::BuildRenderFrame(scene, frame);
    const engine::UiSystem* ui = withUi ? scene.FindSystem<engine::UiSystem>() : nullptr;
    _graphics.renderer->Draw(frame, ui ? &ui->DrawList() : nullptr, Width(), Height(),
                             _target->Framebuffer());
    return _target->ReadPixels();
}

bool OffscreenRenderer::WritePng(engine::Scene& scene, const std::string& path, bool withUi,
                                 std::string& error) {
    return app::WritePng(path, Width(), Height(), Capture(scene, withUi), error);
}

}  // namespace app
