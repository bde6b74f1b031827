/*
 * Turns a vertex and a fragment source into a linked GL program. Load compiles each stage with
 * Compile, links the two and wraps the result in an object that deletes it; a failure on the way
 * deletes the GL objects made so far and returns null. The GlApi reference is kept for the
 * destructor, so it must outlive the program.
 */
#include "ShaderProgram.h"

#include <vector>

#include "ContentFile.h"

namespace app {
namespace {

std::string InfoLog(const GlApi& gl, GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        gl.GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl.GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminating null. A length of 0 still gets one byte, which
    // the trimming below removes, so a missing log becomes an empty string.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        gl.GetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        gl.GetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// Compiles one stage; 0 on failure with `error` naming the file.
GLuint Compile(const GlApi& gl, GLenum stage, const std::string& root, const std::string& file,
               const char* preamble, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadContentFile(root, file, bytes, error))
        return 0;
    std::string body(bytes.begin(), bytes.end());
    // GL joins the strings in this order. The #line directive restarts the numbering, so messages
    // count lines from the file and not from the preamble; it must begin a line of its own, so the
    // preamble has to end with a newline.
    const char* sources[] = {preamble, "#line 1\n", body.c_str()};
    GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 3, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = ContentPath(root, file) + ": does not compile: " + InfoLog(gl, shader, false);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Load(const GlApi& gl, const std::string& contentRoot,
                                                   std::string_view name, const char* preamble,
                                                   std::string& error) {
    std::string base = "shaders/" + std::string(name);
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, contentRoot, base + ".vert", preamble, error);
    if (!vs)
        return nullptr;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, contentRoot, base + ".frag", preamble, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return nullptr;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // The shaders are still attached, so GL only marks them for deletion and frees them with the
    // program, whether or not the link succeeded.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = ContentPath(contentRoot, base) +
                ".vert/.frag: do not link: " + InfoLog(gl, program, true);
        gl.DeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(gl, program));
}

ShaderProgram::~ShaderProgram() {
    _gl.DeleteProgram(_program);
}

}  // namespace app
