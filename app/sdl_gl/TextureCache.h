#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "GlApi.h"

namespace engine {
struct Sprite;
}

namespace app {

// GL textures for sprites (uploaded the first time each is drawn, keyed by the Sprite's
// address, which assets keep for the app's life), plus the few the renderer makes itself.
class TextureCache {
public:
    explicit TextureCache(const GlApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's texture; a plain white one for null or empty sprites.
    GLuint For(const engine::Sprite* sprite);
    GLuint White() const { return _white; }
    // A round dot that fades to its edge: untextured particles.
    GLuint SoftDot() const { return _softDot; }
    // A texture of RGBA8 pixels, top row first, owned by the cache.
    GLuint Upload(int width, int height, const uint8_t* rgba);

private:
    const GlApi& _gl;
    GLuint _white = 0;
    GLuint _softDot = 0;
    std::unordered_map<const engine::Sprite*, GLuint> _sprites;
    std::vector<GLuint> _owned;
};

}  // namespace app
