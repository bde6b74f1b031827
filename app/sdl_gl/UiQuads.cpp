/*
 * Converts interface items into quads for a batch, in list order. Each item's corners are worked
 * out as offsets from its centre, then ItemFrame rotates them and maps them through the placement
 * matrix, so quads and text share one path for rotation. The glyph vector is scratch that each
 * text item overwrites.
 */
#include "UiQuads.h"

#include <cmath>

#include "QuadBatch.h"
#include "TextureCache.h"

namespace app {
namespace {

// Rotates offsets from an item's centre and places them.
struct ItemFrame {
    glm::vec2 center;
    float c, s;
    // Held by reference, so the frame must not outlive the matrix given to FrameOf.
    const glm::mat4& place;

    glm::vec3 At(glm::vec2 offset) const {
        // Positive angles turn counter-clockwise with y up: at 90 degrees the offset (1, 0)
        // becomes (0, 1).
        glm::vec2 r{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
        return glm::vec3(place * glm::vec4(center + r, 0.0f, 1.0f));
    }
};

ItemFrame FrameOf(glm::vec2 center, float degrees, const glm::mat4& place) {
    float radians = glm::radians(degrees);
    return {center, std::cos(radians), std::sin(radians), place};
}

TextAlign ToAlign(engine::UiTextAlign align) {
    switch (align) {
        case engine::UiTextAlign::Left:
            return TextAlign::Left;
        case engine::UiTextAlign::Right:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

void AppendQuad(const engine::UiQuad& q, const glm::mat4& place, TextureCache& textures,
                QuadBatch& out) {
    float fill = engine::Clamp01(q.fillAmount);
    if (fill <= 0.0f)
        return;
    ItemFrame f = FrameOf(q.center, q.rotationDegrees, place);
    glm::vec2 h = 0.5f * q.size;
    // Geometry and texture are cut by the same share, so the picture is cropped and not squeezed:
    // a width of 100 with fill 0.25 ends at -50 + 25 = -25, with u = 0.25.
    float right = -h.x + q.size.x * fill;
    // The sprite's top row is the texture's first: v = 0 at the top edge.
    out.Add({{f.At({-h.x, -h.y}), {0.0f, 1.0f}, q.color},
             {f.At({right, -h.y}), {fill, 1.0f}, q.color},
             {f.At({right, h.y}), {fill, 0.0f}, q.color},
             {f.At({-h.x, h.y}), {0.0f, 0.0f}, q.color}},
            textures.For(q.sprite));
}

void AppendText(const engine::UiText& t, const glm::mat4& place, const FontAtlas& font,
                GLuint fontTexture, std::vector<GlyphQuad>& glyphs, QuadBatch& out) {
    glyphs.clear();
    // The layout is in em units, so its size and glyph boxes are multiplied by fontSize below.
    TextBlock block = font.Layout(t.text, ToAlign(t.align), 1.0f, glyphs);
    float em = t.fontSize;
    float width = block.size.x * em;
    // Left edge of the text from the item's centre. In a box 200 wide, text 80 wide starts at -100
    // for left, 100 - 80 = 20 for right and -40 for centre. Text wider than its box is not
    // clipped.
    float left = t.align == engine::UiTextAlign::Left    ? -0.5f * t.size.x
                 : t.align == engine::UiTextAlign::Right ? 0.5f * t.size.x - width
                                                         : -0.5f * width;
    // Half the block's height above the centre, so the box's own height plays no part.
    glm::vec2 topLeft{left, 0.5f * block.size.y * em};
    ItemFrame f = FrameOf(t.center, t.rotationDegrees, place);
    for (const GlyphQuad& g : glyphs) {
        glm::vec2 lo = topLeft + g.min * em;
        glm::vec2 hi = topLeft + g.max * em;
        out.Add({{f.At(lo), {g.uvMin.x, g.uvMin.y}, t.color},
                 {f.At({hi.x, lo.y}), {g.uvMax.x, g.uvMin.y}, t.color},
                 {f.At(hi), {g.uvMax.x, g.uvMax.y}, t.color},
                 {f.At({lo.x, hi.y}), {g.uvMin.x, g.uvMax.y}, t.color}},
                fontTexture);
    }
}

}  // namespace

void AppendUiItems(std::span<const engine::UiDrawItem> items, const glm::mat4& place,
                   TextureCache& textures, const FontAtlas& font, GLuint fontTexture,
                   std::vector<GlyphQuad>& glyphs, QuadBatch& out) {
    for (const engine::UiDrawItem& item : items) {
        if (item.kind == engine::UiDrawItem::Kind::Quad) {
            AppendQuad(item.quad, place, textures, out);
        } else {
            AppendText(item.text, place, font, fontTexture, glyphs, out);
        }
    }
}

}  // namespace app
