#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture for UI images and sprite renderers: RGBA8 pixels, top row first, decoded from a
// PNG under content/sprites by the asset store. The frontend uploads it once.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
