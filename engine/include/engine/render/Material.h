#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// How a surface looks: a shared asset (content/materials/<Name>.json), referenced by name from
// MeshRenderers. A renderer that needs its own colour (a brick fading out) takes a private
// copy with MeshRenderer::MaterialInstance().
struct Material {
    std::string name;
    Color color{1.0f};                // multiplies the texture; alpha is used when transparent
    const Sprite* texture = nullptr;  // null: plain colour
    bool transparent = false;         // blended and sorted back to front (fading materials)
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};  // added after lighting (rgb; alpha unused)
    bool unlit = false;                      // colour as is, no light or shadow
};

}  // namespace engine
