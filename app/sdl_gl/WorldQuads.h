#pragma once

#include <vector>

#include "FontAtlas.h"
#include "GlApi.h"

namespace engine {
struct RenderFrame;
}

namespace app {

class QuadBatch;
class TextureCache;

// Turn the frame's lines, particles, sprites and 3D texts into world-space quads. All of them
// are blended; the caller draws the batch with depth testing and without depth writes.

// Lines as ribbons that turn about their own axis to face the camera; neighbouring segments
// share their edge, so bends have no gaps.
void AppendLines(const engine::RenderFrame& frame, GLuint white, QuadBatch& out);
// Billboards facing the camera, in the camera's right/up plane.
void AppendParticles(const engine::RenderFrame& frame, TextureCache& textures, QuadBatch& out);
// Sprites and 3D texts together, far to near. `glyphs` is scratch space, kept by the caller so
// a steady frame does not allocate.
void AppendSpritesAndTexts(const engine::RenderFrame& frame, TextureCache& textures,
                           const FontAtlas& font, GLuint fontTexture,
                           std::vector<GlyphQuad>& glyphs, QuadBatch& out);

}  // namespace app
