#pragma once

#include <span>
#include <vector>

#include "FontAtlas.h"
#include "GlApi.h"
#include "engine/ui/UiDrawList.h"

namespace app {

class QuadBatch;
class TextureCache;

// Turns UI draw items into quads. Items are in UI units (origin bottom left, y up); `place`
// takes a point of that plane into the batch's space: a uniform scale to pixels for screen
// canvases, the canvas's world matrix for world-space ones. Quads honour rotation about the
// item's centre and horizontal fill from the left; text is centred vertically in its box and
// aligned horizontally within it.
void AppendUiItems(std::span<const engine::UiDrawItem> items, const glm::mat4& place,
                   TextureCache& textures, const FontAtlas& font, GLuint fontTexture,
                   std::vector<GlyphQuad>& glyphs, QuadBatch& out);

}  // namespace app
