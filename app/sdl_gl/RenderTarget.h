#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GlApi.h"

namespace app {

// An offscreen framebuffer (RGBA8 colour, 24-bit depth) for screenshots and tests: unlike a
// hidden window's back buffer, its pixels are always defined.
class RenderTarget {
public:
    RenderTarget(const GlApi& gl, int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool IsComplete() const { return _complete; }
    GLuint Framebuffer() const { return _framebuffer; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The pixels as RGBA8 with the top row first (GL reads bottom row first; this flips),
    // alpha set opaque as on screen.
    std::vector<uint8_t> ReadPixels() const;

private:
    const GlApi& _gl;
    int _width;
    int _height;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    bool _complete = false;
};

// Writes RGBA8 pixels (top row first) as a PNG; false with `error` naming the file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace app
