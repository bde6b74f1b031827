#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "GlApi.h"

namespace app {

// A linked GL program built from content/shaders/<name>.vert and <name>.frag. The files hold
// GLSL without a version line; the flavour's preamble (GlWindow::GlslPreamble) goes first, so
// one source serves ES 3.0 and desktop 3.3 core.
class ShaderProgram {
public:
    // Null on failure, with `error` naming the file and the compiler's or linker's message.
    static std::unique_ptr<ShaderProgram> Load(const GlApi& gl, const std::string& contentRoot,
                                               std::string_view name, const char* preamble,
                                               std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint Id() const { return _program; }
    // -1 for a uniform the program does not have (or that the compiler removed).
    GLint Uniform(const char* name) const { return _gl.GetUniformLocation(_program, name); }

private:
    ShaderProgram(const GlApi& gl, GLuint program) : _gl(gl), _program(program) {}

    const GlApi& _gl;
    GLuint _program;
};

}  // namespace app
