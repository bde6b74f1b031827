#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

enum class TextAlign { Left, Center, Right };

// One glyph's quad in em units (1 = the font size), y up, relative to the text block's
// top-left corner, with its place in the atlas.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};  // uv (0, 0) is the first row of the atlas pixels
    glm::vec2 uvMax{0.0f};
};

// The size of a laid-out block of text, in em units: from the left of its widest line to its
// right, and from the first line's ascent to the last line's descent.
struct TextBlock {
    glm::vec2 size{0.0f};
    int lineCount = 0;
};

// The bundled font rasterised once into an atlas (stb_truetype, with horizontal oversampling
// so small sizes stay sharp), and the layout of UTF-8 text in it. Latin-1 and a few common
// symbols are baked; anything else shows as '?'. Pure CPU: the renderer uploads Pixels().
class FontAtlas {
public:
    // Bakes the atlas from a TrueType file's bytes. A file that is not a usable font is an
    // error that names `fileName`.
    static std::unique_ptr<FontAtlas> Bake(std::vector<uint8_t> ttf, const std::string& fileName,
                                           std::string& error);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Coverage as white RGBA8 (alpha = coverage), top row first.
    const std::vector<uint8_t>& Pixels() const { return _rgba; }
    float Ascent() const { return _ascent; }    // em units above the baseline
    float Descent() const { return _descent; }  // em units below it (negative)
    float LineAdvance() const { return _lineAdvance; }

    // Lays out `text` ('\n' starts a new line; lines are aligned within the widest one),
    // appending one quad per visible glyph to `out` (which is not cleared).
    TextBlock Layout(std::string_view text, TextAlign align, float lineSpacing,
                     std::vector<GlyphQuad>& out) const;
    // The width of one line (no '\n') in em units.
    float LineWidth(std::string_view line) const;

private:
    struct Glyph {
        glm::vec2 min, max;  // em units, y up, relative to the pen on the baseline
        glm::vec2 uvMin, uvMax;
        float advance = 0.0f;
        bool visible = false;
    };
    const Glyph& Find(uint32_t codepoint) const;

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineAdvance = 0.0f;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    Glyph _fallback;  // '?'
};

// The next code point of UTF-8 text at `pos` (advanced past it); malformed bytes yield U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace app
