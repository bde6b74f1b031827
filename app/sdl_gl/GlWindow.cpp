#include "GlWindow.h"

namespace app {
namespace {

const char* FlavorName(GlFlavor flavor) {
    return flavor == GlFlavor::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

void SetContextAttributes(GlFlavor flavor) {
    SDL_GL_ResetAttributes();
    if (flavor == GlFlavor::Es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowConfig& config, std::string& error) {
    std::unique_ptr<GlWindow> window(new GlWindow());
    error.clear();
    for (GlFlavor flavor : {GlFlavor::Es30, GlFlavor::Core33}) {
        if (config.only && *config.only != flavor)
            continue;
        std::string why;
        if (window->TryOpen(config, flavor, why))
            return window;
        if (!error.empty())
            error += "; ";
        error += std::string(FlavorName(flavor)) + ": " + why;
    }
    error = "no usable OpenGL context (" + error + ")";
    return nullptr;
}

bool GlWindow::TryOpen(const WindowConfig& config, GlFlavor flavor, std::string& error) {
    // Each attempt gets a window of its own: SDL picks the GL library (EGL or the platform's
    // own) when the window is made, from the attributes set at that moment.
    SetContextAttributes(flavor);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width, config.height, flags);
    if (!window) {
        error = std::string("window: ") + SDL_GetError();
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return false;
    }
    GlApi gl;
    if (!gl.Load(error)) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return false;
    }
    _window = window;
    _context = context;
    _flavor = flavor;
    _gl = gl;
    return true;
}

GlWindow::~GlWindow() {
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
}

std::string GlWindow::Describe() const {
    auto text = [this](GLenum name) {
        const GLubyte* s = _gl.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

const char* GlWindow::GlslPreamble() const {
    // ES has no default float precision in fragment shaders and none at all for shadow
    // samplers; desktop GLSL accepts and ignores precision qualifiers.
    return _flavor == GlFlavor::Es30
               ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
               : "#version 330 core\n";
}

const char* GlWindow::GlslVersion() const {
    return _flavor == GlFlavor::Es30 ? "#version 300 es" : "#version 330 core";
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlWindow::SetVsync(int vsyncCount) {
    // Adaptive vsync (-1) where offered would hide missed frames; the game asks for plain
    // vsync or none, so give it exactly that.
    SDL_GL_SetSwapInterval(vsyncCount > 0 ? 1 : 0);
}

}  // namespace app
