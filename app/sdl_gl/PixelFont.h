#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

// A tiny bitmap font for labels drawn straight into pictures (the contact sheet's times),
// where no GL context or font file is at hand. Glyphs are 3 x 5 cells, each cell `scale`
// pixels square, one cell apart. It knows the digits, '.', ':', 's' and the space; any other
// character is drawn as a space.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 3;
    static constexpr int kGlyphHeight = 5;

    // Width in pixels of `text` drawn at `scale`.
    static int TextWidth(std::string_view text, int scale);
    // Draws `text` with its top-left corner at (x, y) into an RGBA8 image, top row first, of
    // `width` x `height` pixels; what falls outside the image is left out.
    static void Draw(std::vector<uint8_t>& rgba, int width, int height, int x, int y,
                     std::string_view text, int scale, const uint8_t (&color)[4]);
};

}  // namespace app
