/*
 * Decodes PNG bytes into a sprite's size and RGBA pixels with stb_image. LoadSpriteFile reads a
 * file from disk and hands its bytes to DecodeSpritePng; both return false with a message on
 * failure, and the file version puts the path in front.
 */
#include "engine/render/SpriteDecoder.h"

#include <fstream>
#include <iterator>
#include <vector>

// stb_image, PNG only, compiled into this file alone (static functions) so it cannot clash
// with another copy linked into the app.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

bool DecodeSpritePng(std::span<const uint8_t> png, Sprite& out, std::string& reason) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (png.size() > static_cast<size_t>(INT32_MAX)) {
        reason = "too large for a sprite";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (!pixels) {
        reason = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // A 2 by 3 image gives 24 bytes; widening before multiplying keeps large products from
    // overflowing int.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool LoadSpriteFile(const std::string& path, const std::string& name, Sprite& out,
                    std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": sprite file not found or unreadable";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    std::string reason;
    if (!DecodeSpritePng(bytes, out, reason)) {
        error = path + ": " + reason;
        return false;
    }
    out.name = name;
    return true;
}

}  // namespace engine
