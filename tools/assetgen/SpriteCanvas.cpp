/*
 * Paints signed-distance shapes into a floating-point picture and saves it through
 * stb_image_write. The plain-colour Fill wraps its colour in a paint function and hands over to
 * the other Fill, so there is one compositing path. Pixels start transparent and stay
 * premultiplied until WritePng divides the alpha out again. Later fills go over earlier ones, so
 * callers paint from back to front.
 */
#include "SpriteCanvas.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

// stb_image_write, compiled into this file alone (static functions).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

namespace {
constexpr int kSamplesPerAxis = 4;
}

SpriteCanvas::SpriteCanvas(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f)) {}

float SpriteCanvas::Unit() const {
    return 0.5f * static_cast<float>(std::min(_width, _height));
}

void SpriteCanvas::Fill(const Distance& shape, glm::vec4 color) {
    Fill(shape, [color](glm::vec2) { return color; });
}

void SpriteCanvas::Fill(const Distance& shape, const Paint& paint) {
    const glm::vec2 half(0.5f * static_cast<float>(_width), 0.5f * static_cast<float>(_height));
    constexpr float kStep = 1.0f / kSamplesPerAxis;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    // Image rows run downwards; shapes are drawn with y up.
                    const glm::vec2 p(
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep - half.x,
                        half.y - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep));
                    if (shape(p) <= 0.0f) {
                        glm::vec4 c = paint(p);
                        // Weighted by alpha before summing, so a faint sample tints the pixel less
                        // than a solid one.
                        sum += glm::vec4(glm::vec3(c) * c.w, c.w);
                    }
                }
            }
            // Missed samples add nothing, so dividing by all 16 also gives the coverage: 8 hits of
            // opaque white make 0.5 in every channel, alpha included.
            const glm::vec4 src = sum * (kStep * kStep);
            glm::vec4& dst = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) +
                                     static_cast<size_t>(x)];
            // src already carries its alpha, so only dst is scaled; that half-covered white over
            // opaque black gives grey 0.5 with alpha 1.
            dst = src + dst * (1.0f - src.w);
        }
    }
}

bool SpriteCanvas::WritePng(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes(_pixels.size() * 4);
    auto toByte = [](float v) {
        // The clamp keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4 p = _pixels[i];
        // Stored straight (not premultiplied), as PNG expects.
        const glm::vec3 rgb = p.w > 0.0f ? glm::vec3(p) / p.w : glm::vec3(0.0f);
        bytes[i * 4 + 0] = toByte(rgb.x);
        bytes[i * 4 + 1] = toByte(rgb.y);
        bytes[i * 4 + 2] = toByte(rgb.z);
        bytes[i * 4 + 3] = toByte(p.w);
    }
    // The last argument is the row stride in bytes. A result of 0 means failure; on success
    // `error` is left as it was.
    if (!stbi_write_png(path.c_str(), _width, _height, 4, bytes.data(), _width * 4)) {
        error = path + ": cannot write the PNG file";
        return false;
    }
    return true;
}

}  // namespace assetgen
