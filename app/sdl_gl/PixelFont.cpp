/*
 * Draws short labels into an RGBA8 pixel array from a table of glyph patterns. Draw looks up each
 * character with Find and fills a square of pixels for each lit cell, while TextWidth gives the
 * matching width for layout, using the same advance per character.
 */
#include "PixelFont.h"

namespace app {

namespace {

// Five rows of three cells per glyph, '#' lit.
struct Glyph {
    char character;
    const char* rows[PixelFont::kGlyphHeight];
};

constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", "###", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {':', {"...", ".#.", "...", ".#.", "..."}},
    {'s', {"...", ".##", "##.", "..#", "##."}},
};

const Glyph* Find(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.character == c)
            return &g;
    }
    return nullptr;
}

}  // namespace

int PixelFont::TextWidth(std::string_view text, int scale) {
    if (text.empty())
        return 0;
    // Each character advances by its cells plus one gap cell, and the gap after the last is taken
    // off: 4 characters at scale 2 give 4 * 4 * 2 - 2 = 30 pixels.
    return static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

void PixelFont::Draw(std::vector<uint8_t>& rgba, int width, int height, int x, int y,
                     std::string_view text, int scale, const uint8_t (&color)[4]) {
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = Find(text[i]);
        if (!glyph)
            continue;
        // The position comes from the character's index, so one without a glyph still takes up its
        // full advance.
        const int left = x + static_cast<int>(i) * (kGlyphWidth + 1) * scale;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (glyph->rows[row][col] != '#')
                    continue;
                for (int py = y + row * scale; py < y + (row + 1) * scale; ++py) {
                    for (int px = left + col * scale; px < left + (col + 1) * scale; ++px) {
                        // Clipping is done per pixel, so a label may start at negative coordinates
                        // or run past an edge without touching memory outside the image.
                        if (px < 0 || py < 0 || px >= width || py >= height)
                            continue;
                        uint8_t* pixel = &rgba[(static_cast<size_t>(py) * width + px) * 4];
                        for (int k = 0; k < 4; ++k)
                            pixel[k] = color[k];
                    }
                }
            }
        }
    }
}

}  // namespace app
