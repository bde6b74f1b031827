#pragma once

// An OpenGL that does nothing, for measuring the renderer's own CPU cost per frame apart from
// any driver's: every entry point of app::GlApi becomes a stub that returns a neutral value,
// except the few whose answers the renderer relies on (names for new objects, compile and
// link status, complete framebuffers).

#include <atomic>
#include <cstring>

#include "GlApi.h"

namespace bench_render {

template <class F>
struct Stub;
template <class R, class... Args>
struct Stub<R(GL_APIENTRY*)(Args...)> {
    static R GL_APIENTRY Call(Args...) {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

inline std::atomic<GLuint> gNextName{1};

inline void GL_APIENTRY GenNames(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i)
        names[i] = gNextName++;
}
inline GLuint GL_APIENTRY CreateName() {
    return gNextName++;
}
inline GLuint GL_APIENTRY CreateShaderName(GLenum) {
    return gNextName++;
}
inline void GL_APIENTRY StatusOk(GLuint, GLenum pname, GLint* value) {
    *value = (pname == GL_INFO_LOG_LENGTH) ? 0 : GL_TRUE;
}
inline GLenum GL_APIENTRY FramebufferComplete(GLenum) {
    return GL_FRAMEBUFFER_COMPLETE;
}
inline const GLubyte* GL_APIENTRY Name(GLenum) {
    return reinterpret_cast<const GLubyte*>("null");
}

inline app::GlApi NullGlApi() {
    app::GlApi gl;
#define BENCH_NULL_GL(type, name, symbol) gl.name = &Stub<type>::Call;
    APP_GL_FUNCTIONS(BENCH_NULL_GL)
#undef BENCH_NULL_GL
    gl.GenBuffers = gl.GenTextures = gl.GenFramebuffers = gl.GenRenderbuffers = gl.GenVertexArrays =
        &GenNames;
    gl.CreateProgram = &CreateName;
    gl.CreateShader = &CreateShaderName;
    gl.GetShaderiv = gl.GetProgramiv = &StatusOk;
    gl.CheckFramebufferStatus = &FramebufferComplete;
    gl.GetString = &Name;
    return gl;
}

}  // namespace bench_render
