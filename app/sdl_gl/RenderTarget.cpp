/*
 * Builds a framebuffer from two renderbuffers, reads its pixels back and writes pixel arrays as
 * PNGs. The constructor only records whether the framebuffer is complete, so callers check
 * IsComplete before drawing. ReadPixels returns rows in the order WritePng expects, so its result
 * can be passed on directly.
 */
#include "RenderTarget.h"

#include <cstring>

// stb_image_write, compiled into this file alone (static functions).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

RenderTarget::RenderTarget(const GlApi& gl, int width, int height)
    : _gl(gl), _width(width), _height(height) {
    _gl.GenRenderbuffers(1, &_color);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _color);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    _gl.GenRenderbuffers(1, &_depth);
    _gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
    _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    _gl.GenFramebuffers(1, &_framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    _complete = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Both here and in ReadPixels the default framebuffer is bound on the way out, not the one
    // bound before, so a caller must bind its own target again.
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
    _gl.DeleteFramebuffers(1, &_framebuffer);
    _gl.DeleteRenderbuffers(1, &_color);
    _gl.DeleteRenderbuffers(1, &_depth);
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(_height));
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Rows are packed without padding, matching the row size computed above.
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < _height; ++y) {
        // Row y comes from the mirrored row: at height 3, output row 0 copies row 2 and row 1
        // stays in place.
        std::memcpy(&topDown[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(_height - 1 - y) * row], row);
    }
    // A window shows every pixel opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // The last argument is the distance between rows in bytes, so the array must hold width * 4 *
    // height bytes with no gaps. On failure only the path and a general message reach the caller.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = path + ": could not write the PNG";
        return false;
    }
    return true;
}

}  // namespace app
