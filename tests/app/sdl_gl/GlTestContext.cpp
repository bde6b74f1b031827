#include "GlTestContext.h"

namespace app_test {
namespace {

// Mesa's driver keeps some allocations reachable only from its own globals. When SDL unloads
// the driver (the last GL window closes, or video shuts down), the leak checker at exit sees
// them as lost. Holding video and the GL library for the whole run keeps the driver loaded
// until the process ends, so only real leaks are reported.
class KeepGlDriverLoaded : public testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            SDL_GL_LoadLibrary(nullptr);
    }
};
testing::Environment* const kKeepGlDriverLoaded =
    testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

}  // namespace

GlTestContext::GlTestContext(app::GlFlavor flavor, int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    _video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_video) {
        ADD_FAILURE() << "SDL video: " << SDL_GetError();
        return;
    }
    app::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.resizable = false;
    config.only = flavor;
    std::string error;
    _window = app::GlWindow::Open(config, error);
    if (!_window)
        ADD_FAILURE() << error;
}

GlTestContext::~GlTestContext() {
    _window.reset();
    if (_video)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<app::Renderer> GlTestContext::MakeRenderer(std::string& error,
                                                           const std::string& contentRoot) {
    return app::Renderer::Create(_window->Gl(), _window->GlslPreamble(), contentRoot, error);
}

}  // namespace app_test
