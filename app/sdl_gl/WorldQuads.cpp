/*
 * Expands lines, sprites, 3D texts and particles into world-space quads. Lines and particles are
 * turned towards the camera, while sprites and texts keep the orientation of their model matrix.
 * These functions only append, so the caller clears and draws the batch, and the order of
 * appending is the order meant for blending. Sprites and texts are merged, not sorted, so both
 * lists must arrive far to near.
 */
#include "WorldQuads.h"

#include <algorithm>
#include <cmath>

#include "QuadBatch.h"
#include "TextureCache.h"
#include "engine/render/RenderFrame.h"

namespace app {
namespace {

using engine::Color;

// The unit vector across the ribbon at point i: perpendicular to the line and to the view.
glm::vec3 RibbonSide(const glm::vec3* points, uint32_t count, uint32_t i, glm::vec3 eye,
                     glm::vec3 fallback) {
    // The direction runs from the previous point to the next, clamped at the ends, so a bend gets
    // one side between those of its two segments. With 3 points, point 0 uses p[1] - p[0] and
    // point 1 uses p[2] - p[0]. A count of 0 would wrap in count - 1.
    glm::vec3 along = points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0];
    glm::vec3 side = glm::cross(along, eye - points[i]);
    float length = glm::length(side);
    // The cross product vanishes when the neighbours coincide or the line points straight at the
    // eye; normalizing it would then divide by zero.
    return length > 1e-6f ? side / length : fallback;
}

// Share of the block's width to shift it by, so that the anchor lands on the item's origin. It
// relies on anchors being numbered row by row, three to a row: value 4 is column 1 of row 1, the
// very middle.
float TextAnchorX(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return 0.0f;  // left
        case 1:
            return -0.5f;  // centre
        default:
            return -1.0f;
    }
}

// Positive because a block hangs down from its top edge with y up: a middle anchor lifts it by
// half its height, a lower one by all of it.
float TextAnchorY(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) / 3) {
        case 0:
            return 0.0f;  // upper
        case 1:
            return 0.5f;  // middle
        default:
            return 1.0f;
    }
}

TextAlign ToAlign(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return TextAlign::Left;
        case engine::TextAlignment::Right:
            return TextAlign::Right;
        default:
            return TextAlign::Center;
    }
}

glm::vec3 Place(const glm::mat4& model, float x, float y) {
    return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f));
}

}  // namespace

void AppendLines(const engine::RenderFrame& frame, GLuint white, QuadBatch& out) {
    const glm::vec3 eye = frame.camera.position;
    for (const engine::LineStrip& line : frame.lines) {
        const glm::vec3* p = frame.linePoints.data() + line.firstPoint;
        const uint32_t n = line.pointCount;
        float total = 0.0f;
        for (uint32_t i = 1; i < n; ++i)
            total += glm::distance(p[i - 1], p[i]);
        // Catches strips of no points or one as well as those whose points all coincide. Past this
        // check n is at least 2, as RibbonSide needs, and total can be divided by.
        if (total <= 0.0f)
            continue;

        float run = 0.0f;
        // The first point falls back on the camera's up; each later one falls back on the side
        // before it, so a degenerate point keeps the ribbon's direction.
        glm::vec3 side = RibbonSide(p, n, 0, eye, frame.camera.up);
        for (uint32_t i = 0; i + 1 < n; ++i) {
            float next = run + glm::distance(p[i], p[i + 1]);
            glm::vec3 nextSide = RibbonSide(p, n, i + 1, eye, side);
            // Width and colour follow distance, not point index. With segments of length 1 and 3
            // the middle point has t = 0.25, so a width going from 2 to 4 is 2.5 there, or 1.25 to
            // each side.
            float t0 = run / total, t1 = next / total;
            float w0 = 0.5f * glm::mix(line.startWidth, line.endWidth, t0);
            float w1 = 0.5f * glm::mix(line.startWidth, line.endWidth, t1);
            Color c0 = glm::mix(line.startColor, line.endColor, t0);
            Color c1 = glm::mix(line.startColor, line.endColor, t1);
            out.Add({{p[i] - side * w0, {0.0f, 0.0f}, c0},
                     {p[i] + side * w0, {0.0f, 1.0f}, c0},
                     {p[i + 1] + nextSide * w1, {1.0f, 1.0f}, c1},
                     {p[i + 1] - nextSide * w1, {1.0f, 0.0f}, c1}},
                    white);
            // Carrying side and run over gives the next quad the same corners at its start as this
            // one has at its end.
            side = nextSide;
            run = next;
        }
    }
}

void AppendParticles(const engine::RenderFrame& frame, TextureCache& textures, QuadBatch& out) {
    const glm::vec3 right = frame.camera.right;
    const glm::vec3 up = frame.camera.up;
    for (const engine::ParticleRun& run : frame.particleRuns) {
        // The null case is handled here because For would return the plain white texture, and the
        // particle would show as a square.
        GLuint texture = run.texture ? textures.For(run.texture) : textures.SoftDot();
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const engine::ParticleBillboard& b = frame.particles[i];
            // Half the size goes each way from the centre, so with unit camera axes b.size is the
            // full edge length.
            glm::vec3 r = right * (0.5f * b.size);
            glm::vec3 u = up * (0.5f * b.size);
            out.Add({{b.position - r - u, {0.0f, 1.0f}, b.color},
                     {b.position + r - u, {1.0f, 1.0f}, b.color},
                     {b.position + r + u, {1.0f, 0.0f}, b.color},
                     {b.position - r + u, {0.0f, 0.0f}, b.color}},
                    texture);
        }
    }
}

namespace {

void AppendSprite(const engine::SpriteItem& s, TextureCache& textures, QuadBatch& out) {
    float hx = 0.5f * s.size.x, hy = 0.5f * s.size.y;
    // The picture's top row is the texture's first: v = 0 at the top edge.
    float u0 = s.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    // A flip swaps texture coordinates and leaves the corners alone: flipY puts v = 1 at the top
    // edge and v = 0 at the bottom.
    float v0 = s.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    out.Add({{Place(s.model, -hx, -hy), {u0, v1}, s.color},
             {Place(s.model, hx, -hy), {u1, v1}, s.color},
             {Place(s.model, hx, hy), {u1, v0}, s.color},
             {Place(s.model, -hx, hy), {u0, v0}, s.color}},
            textures.For(s.sprite));
}

void AppendText(const engine::TextItem& t, const FontAtlas& font, GLuint fontTexture,
                std::vector<GlyphQuad>& glyphs, QuadBatch& out) {
    glyphs.clear();
    TextBlock block = font.Layout(t.text, ToAlign(t.alignment), t.lineSpacing, glyphs);
    // The offset is in em units like the glyph boxes, so it is added before scaling. A block of 4
    // x 2 em with a middle centre anchor gets (-2, 1); at emSize 0.5 its top left corner lies at
    // (-1, 0.5).
    glm::vec2 offset{TextAnchorX(t.anchor) * block.size.x, TextAnchorY(t.anchor) * block.size.y};
    for (const GlyphQuad& g : glyphs) {
        glm::vec2 lo = (g.min + offset) * t.emSize;
        glm::vec2 hi = (g.max + offset) * t.emSize;
        out.Add({{Place(t.model, lo.x, lo.y), {g.uvMin.x, g.uvMin.y}, t.color},
                 {Place(t.model, hi.x, lo.y), {g.uvMax.x, g.uvMin.y}, t.color},
                 {Place(t.model, hi.x, hi.y), {g.uvMax.x, g.uvMax.y}, t.color},
                 {Place(t.model, lo.x, hi.y), {g.uvMin.x, g.uvMax.y}, t.color}},
                fontTexture);
    }
}

}  // namespace

void AppendSpritesAndTexts(const engine::RenderFrame& frame, TextureCache& textures,
                           const FontAtlas& font, GLuint fontTexture,
                           std::vector<GlyphQuad>& glyphs, QuadBatch& out) {
    // Both lists run far to near; merged, a nearer label covers the sign behind it and not the
    // other way round, since blended quads write no depth.
    const std::vector<engine::SpriteItem>& sprites = frame.sprites;
    // Two cursors walk the lists, and each step appends the farther of the two heads until both
    // lists are used up.
    const std::vector<engine::TextItem>& texts = frame.texts;
    size_t s = 0, t = 0;
    while (s < sprites.size() || t < texts.size()) {
        // On equal depth the sprite goes first, so the text lies over it: sprites at 9 and 4 with
        // a text at 4 give sprite, sprite, text. The end of texts is tested first, which keeps
        // texts[t] in range.
        if (t == texts.size() || (s < sprites.size() && sprites[s].depth >= texts[t].depth))
            AppendSprite(sprites[s++], textures, out);
        else
            AppendText(texts[t++], font, fontTexture, glyphs, out);
    }
}

}  // namespace app
