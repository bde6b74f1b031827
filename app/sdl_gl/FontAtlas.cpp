/*
 * Turns a TrueType font into one texture's worth of glyph images plus a table of metrics, and
 * places text with them. Bake does the rasterising once and fills the table; after that the atlas
 * is only read. Layout and LineWidth both step through text with NextCodepoint and look each code
 * point up with Find, so measured widths and placed quads agree. All metrics are stored in em
 * units, which lets one layout serve any font size.
 */
#include "FontAtlas.h"

#include <algorithm>

// stb_truetype and its rectangle packer, compiled into this file alone (static functions), so
// they cannot clash with the copies other libraries (the debug overlay's) bring.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace app {
namespace {

// Glyphs are rasterised at this many pixels per em; drawn larger they soften, which the
// game's short labels and counters hide well.
constexpr float kBakePixelsPerEm = 64.0f;
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasHeight = 1024;
constexpr uint32_t kReplacement = 0xFFFD;

struct CodepointRange {
    uint32_t first;
    uint32_t count;
};
// Each entry is a first code point and a count: 0x20 with 0x5F covers 0x20 to 0x7E. Bake walks
// this table twice and relies on the same order both times to match packed data to code points.
// The range holding '?' has to stay, because the fallback glyph is looked up there.
constexpr CodepointRange kRanges[] = {
    {0x20, 0x5F},    // ASCII
    {0xA0, 0x60},    // Latin-1
    {0x2010, 0x18},  // dashes, quotes, bullet, ellipsis
    {0x20AC, 0x01},  // euro sign
    {0x2190, 0x04},  // arrows
    {0x2605, 0x02},  // stars
    {0x2713, 0x01},  // check mark
};

}  // namespace

// Needs pos < text.size(). It consumes at least one byte even for malformed input, so loops over a
// line always end. Example: E2 82 AC has two extra bytes; the lead gives 0x2, then 0x82, then
// 0x20AC, the euro sign.
uint32_t NextCodepoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos++);
    if (lead < 0x80)
        return lead;
    // A lead of 0x80 to 0xBF is a continuation byte with no start before it, hence -1.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4)
        return kReplacement;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three extra bytes.
    uint32_t cp = lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed, so decoding resumes at it and a valid
        // character after a cut-off one survives.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (byte(pos++) & 0x3Fu);
    }
    return cp;
}

// `info` and the packer read the font straight from `ttf`, which therefore has to live until the
// end of this call; the finished atlas keeps only numbers and pixels, no pointer into it.
std::unique_ptr<FontAtlas> FontAtlas::Bake(std::vector<uint8_t> ttf, const std::string& fileName,
                                           std::string& error) {
    stbtt_fontinfo info;
    int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        error = fileName + ": not a TrueType font";
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->_width = kAtlasWidth;
    atlas->_height = kAtlasHeight;

    std::vector<uint8_t> coverage(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    size_t total = 0;
    for (const auto& r : kRanges)
        total += r.count;
    // Reaches its full size before the ranges take pointers into it; growing it later would leave
    // those pointers dangling.
    packed.resize(total);
    size_t at = 0;
    for (const auto& r : kRanges) {
        stbtt_pack_range range{};
        range.font_size = -kBakePixelsPerEm;  // negative: pixels per em, not per line height
        range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        range.num_chars = static_cast<int>(r.count);
        range.chardata_for_range = packed.data() + at;
        ranges.push_back(range);
        at += r.count;
    }
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the padding of 1 keeps a pixel between neighbouring
    // glyphs.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr)) {
        error = fileName + ": could not start the font atlas";
        return nullptr;
    }
    // Has to precede the packing. Glyph images become twice as wide in the atlas while offsets and
    // advances stay in unscaled pixels, which is why quad sizes below come from xoff and xoff2,
    // not from x0 and x1.
    stbtt_PackSetOversampling(&pack, 2, 1);
    // Fails when some glyph did not fit the atlas.
    bool fitted = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(),
                                       static_cast<int>(ranges.size())) != 0;
    stbtt_PackEnd(&pack);
    if (!fitted) {
        error = fileName + ": the font's glyphs do not fit the atlas";
        return nullptr;
    }

    atlas->_rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* px = &atlas->_rgba[i * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = coverage[i];
    }

    // Converts font units to em units: with 2048 units per em, an ascent of 1536 becomes 0.75 and
    // a descent of -512 becomes -0.25. Since the descent is negative, subtracting it adds its
    // depth to the line advance.
    float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->_ascent = static_cast<float>(ascent) * em;
    atlas->_descent = static_cast<float>(descent) * em;
    atlas->_lineAdvance = static_cast<float>(ascent - descent + gap) * em;

    at = 0;
    for (const auto& r : kRanges) {
        // `at` moves in the loop header so that it stays in step with the code point even when a
        // glyph is skipped.
        for (uint32_t i = 0; i < r.count; ++i, ++at) {
            const stbtt_packedchar& p = packed[at];
            uint32_t cp = r.first + i;
            // Skip what the font does not have, so it falls back to '?' instead of a box.
            if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0)
                continue;
            Glyph g;
            g.advance = p.xadvance / kBakePixelsPerEm;
            // Offsets are pixels with y down from the baseline; flip to y up, in em units.
            g.min = {p.xoff / kBakePixelsPerEm, -p.yoff2 / kBakePixelsPerEm};
            g.max = {p.xoff2 / kBakePixelsPerEm, -p.yoff / kBakePixelsPerEm};
            // The quad's min is its bottom-left corner, but atlas rows run downwards, so min takes
            // the lower row y1 and max takes y0.
            g.uvMin = {static_cast<float>(p.x0) / kAtlasWidth,
                       static_cast<float>(p.y1) / kAtlasHeight};
            g.uvMax = {static_cast<float>(p.x1) / kAtlasWidth,
                       static_cast<float>(p.y0) / kAtlasHeight};
            // A space has an empty image: it yields no quad but still moves the pen.
            g.visible = p.x1 > p.x0 && p.y1 > p.y0;
            atlas->_glyphs.emplace(cp, g);
        }
    }
    atlas->_fallback = atlas->_glyphs.at('?');
    return atlas;
}

// U+FFFD is in none of the baked ranges, so malformed text also ends up as the fallback.
const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it != _glyphs.end() ? it->second : _fallback;
}

float FontAtlas::LineWidth(std::string_view line) const {
    float width = 0.0f;
    for (size_t pos = 0; pos < line.size();)
        width += Find(NextCodepoint(line, pos)).advance;
    return width;
}

TextBlock FontAtlas::Layout(std::string_view text, TextAlign align, float lineSpacing,
                            std::vector<GlyphQuad>& out) const {
    TextBlock block;
    float step = _lineAdvance * lineSpacing;
    // First pass: the widest line sets the block width the others align within.
    for (size_t start = 0;;) {
        // Without another newline, find returns npos and min clamps it to the end. Empty text thus
        // counts as one line, and a trailing newline adds an empty last line.
        size_t end = std::min(text.find('\n', start), text.size());
        block.size.x = std::max(block.size.x, LineWidth(text.substr(start, end - start)));
        ++block.lineCount;
        if (end >= text.size())
            break;
        start = end + 1;
    }
    // Spacing applies only between lines: three lines are one line's height plus two steps, and a
    // single line ignores lineSpacing.
    block.size.y = _ascent - _descent + step * static_cast<float>(block.lineCount - 1);

    // y is up with the block's top at 0, so the first baseline lies one ascent below it and later
    // ones go further negative.
    float baseline = -_ascent;
    for (size_t start = 0;;) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // The room left beside this line: in a block 3 em wide, a 2 em line has slack 1, so it
        // starts at 0.5 when centred and at 1 when right-aligned.
        float slack = block.size.x - LineWidth(line);
        float pen = align == TextAlign::Left     ? 0.0f
                    : align == TextAlign::Center ? 0.5f * slack
                                                 : slack;
        for (size_t pos = 0; pos < line.size();) {
            const Glyph& g = Find(NextCodepoint(line, pos));
            if (g.visible) {
                glm::vec2 origin{pen, baseline};
                out.push_back({origin + g.min, origin + g.max, g.uvMin, g.uvMax});
            }
            pen += g.advance;
        }
        if (end >= text.size())
            break;
        start = end + 1;
        baseline -= step;
    }
    return block;
}

}  // namespace app
