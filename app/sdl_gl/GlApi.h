#pragma once

#include <string>

// Types and constants only: every entry point is loaded at run time (see GlApi::Load).
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace app {

// The OpenGL entry points the frontend uses, loaded through SDL_GL_GetProcAddress once a
// context is current.
//
// Why this route rather than linking libGLESv2: the frontend runs on an ES 3.0 context where
// one exists and on a desktop 3.3 core context otherwise, and only a loader serves both
// everywhere. Linking libGLESv2 binds to the ES library, which on desktop drivers either does
// not reach a core context or does not exist (Windows, macOS); SDL_GL_GetProcAddress asks the
// library behind whichever context SDL made (EGL, GLX, WGL, or Android's EGL, where SDL falls
// back to the library's own symbols for core functions). The set below is the part of ES 3.0
// that desktop 3.3 core also has, so one code path serves both; the ES header supplies the
// function types and constants, which are identical in both APIs.
//
// The table is an object, not globals: whoever owns the context owns its functions.
#define APP_GL_FUNCTIONS(X)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, "glActiveTexture")                               \
    X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                                        \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, "glBindFramebuffer")                         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, "glBindRenderbuffer")                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture, "glBindTexture")                                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, "glBindVertexArray")                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, "glBlendFuncSeparate")                   \
    X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                                        \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, "glBufferSubData")                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, "glCheckFramebufferStatus")    \
    X(PFNGLCLEARPROC, Clear, "glClear")                                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor, "glClearColor")                                        \
    X(PFNGLCOLORMASKPROC, ColorMask, "glColorMask")                                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                               \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                               \
    X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                                  \
    X(PFNGLCULLFACEPROC, CullFace, "glCullFace")                                              \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, "glDeleteFramebuffers")                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, "glDeleteRenderbuffers")             \
    X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                                  \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, "glDeleteTextures")                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, "glDeleteVertexArrays")                \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, "glDepthFunc")                                           \
    X(PFNGLDEPTHMASKPROC, DepthMask, "glDepthMask")                                           \
    X(PFNGLDISABLEPROC, Disable, "glDisable")                                                 \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers, "glDrawBuffers")                                     \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, "glDrawElements")                                  \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, "glDrawElementsInstanced")       \
    X(PFNGLENABLEPROC, Enable, "glEnable")                                                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, "glEnableVertexAttribArray") \
    X(PFNGLFINISHPROC, Finish, "glFinish")                                                    \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, "glFramebufferRenderbuffer") \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, "glFramebufferTexture2D")          \
    X(PFNGLFRONTFACEPROC, FrontFace, "glFrontFace")                                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, "glGenFramebuffers")                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, "glGenRenderbuffers")                      \
    X(PFNGLGENTEXTURESPROC, GenTextures, "glGenTextures")                                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, "glGenVertexArrays")                         \
    X(PFNGLGETERRORPROC, GetError, "glGetError")                                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, "glGetIntegerv")                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, "glGetProgramInfoLog")                   \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                                  \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, "glGetShaderInfoLog")                      \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                                     \
    X(PFNGLGETSTRINGPROC, GetString, "glGetString")                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, "glPixelStorei")                                     \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, "glPolygonOffset")                               \
    X(PFNGLREADBUFFERPROC, ReadBuffer, "glReadBuffer")                                        \
    X(PFNGLREADPIXELSPROC, ReadPixels, "glReadPixels")                                        \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, "glRenderbufferStorage")             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                                  \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, "glTexImage2D")                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, "glTexParameteri")                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f, "glUniform1f")                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i, "glUniform1i")                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f, "glUniform2f")                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f, "glUniform3f")                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f, "glUniform4f")                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, "glUniformMatrix4fv")                      \
    X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                                        \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, "glVertexAttribDivisor")             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer")             \
    X(PFNGLVIEWPORTPROC, Viewport, "glViewport")

struct GlApi {
#define APP_GL_DECLARE(type, name, symbol) type name = nullptr;
    APP_GL_FUNCTIONS(APP_GL_DECLARE)
#undef APP_GL_DECLARE

    // Loads every entry point from the current context. On failure returns false and names
    // the first missing function in `error`.
    bool Load(std::string& error);
};

}  // namespace app
