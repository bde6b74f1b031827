#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture for UI images, sprite renderers and textured materials: RGBA8 pixels, top row
// first, decoded from a PNG under content/sprites by the asset store. The frontend uploads it
// once, the first time it is drawn, and keys its texture by the Sprite's address.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    float pixelsPerUnit = 100.0f;  // a SpriteRenderer shows width / pixelsPerUnit world units
};

}  // namespace engine
