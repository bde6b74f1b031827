/*
 * Creates GL textures and keeps them until the cache is destroyed. Creation goes through Upload,
 * which records the name in _owned for deletion, while _sprites only finds the name again. The
 * constructor uploads too, so a context must be current there and in the destructor.
 */
#include "TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"

namespace app {

TextureCache::TextureCache(const GlApi& gl) : _gl(gl) {
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = Upload(1, 1, white);

    constexpr int kDot = 32;
    std::vector<uint8_t> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Pixel centres are mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
            // the dot is symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
            float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Only alpha varies. It is full out to half the radius and then falls to 0 at the rim:
            // distance 0.75 leaves edge 0.25, doubled to 0.5, stored as 128.
            dot[static_cast<size_t>(y * kDot + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, edge * 2.0f)));
        }
    }
    _softDot = Upload(kDot, kDot, dot.data());
}

TextureCache::~TextureCache() {
    if (!_owned.empty())
        _gl.DeleteTextures(static_cast<GLsizei>(_owned.size()), _owned.data());
}

GLuint TextureCache::Upload(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    _gl.GenTextures(1, &texture);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _owned.push_back(texture);
    return texture;
}

GLuint TextureCache::For(const engine::Sprite* sprite) {
    // The product is taken in size_t so large sizes do not overflow int. A buffer shorter than
    // that would make the upload read past its end.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < static_cast<size_t>(sprite->width) * sprite->height * 4) {
        return _white;
    }
    // A hit returns the first upload, so later changes to a sprite's pixels do not show.
    auto it = _sprites.find(sprite);
    if (it != _sprites.end())
        return it->second;
    GLuint texture = Upload(sprite->width, sprite->height, sprite->rgba.data());
    _sprites.emplace(sprite, texture);
    return texture;
}

}  // namespace app
