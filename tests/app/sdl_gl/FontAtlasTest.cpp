/*
 * Checks a baked font atlas through its metrics, its text layout and its decoding of UTF-8. The
 * tests of the fixture share one atlas, baked from the bundled font before the first of them and
 * deleted after the last, so they must only read it. A separate test bakes from bytes that are not
 * a font and expects a null result with an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FontAtlas.h"

namespace {

using app::FontAtlas;
using app::GlyphQuad;
using app::TextAlign;

// A file that cannot be opened yields an empty buffer, which Bake rejects, so the failure shows up
// here with its error text and the caller gets null.
std::unique_ptr<FontAtlas> BundledFont() {
    std::string path = std::string(BRICKTRACK_CONTENT_DIR) + "/fonts/DejaVuSans-Bold.ttf";
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    std::string error;
    auto font = FontAtlas::Bake(std::move(ttf), path, error);
    EXPECT_TRUE(font) << error;
    return font;
}

class FontAtlasTest : public testing::Test {
protected:
    // The static raw pointer owns the atlas until TearDownTestSuite. It stays null if baking
    // failed, which is why each fixture test asserts it before use.
    static void SetUpTestSuite() { font = BundledFont().release(); }
    static void TearDownTestSuite() { delete font; }
    static FontAtlas* font;
};
FontAtlas* FontAtlasTest::font = nullptr;

TEST_F(FontAtlasTest, MetricsAreInEmUnits) {
    ASSERT_TRUE(font);
    EXPECT_GT(font->Ascent(), 0.7f);
    EXPECT_LT(font->Ascent(), 1.2f);
    EXPECT_LT(font->Descent(), 0.0f);
    EXPECT_GE(font->LineAdvance(), font->Ascent() - font->Descent());
    EXPECT_EQ(font->Pixels().size(), static_cast<size_t>(font->Width() * font->Height() * 4));
}

TEST_F(FontAtlasTest, LaysOutLinesAlignedWithinTheWidest) {
    ASSERT_TRUE(font);
    std::vector<GlyphQuad> left, centre, right;
    app::TextBlock block = font->Layout("WIDE LINE\nab", TextAlign::Left, 1.0f, left);
    font->Layout("WIDE LINE\nab", TextAlign::Center, 1.0f, centre);
    font->Layout("WIDE LINE\nab", TextAlign::Right, 1.0f, right);
    EXPECT_EQ(block.lineCount, 2);
    EXPECT_FLOAT_EQ(block.size.x, font->LineWidth("WIDE LINE"));
    // Eight letters in the first line plus two in the second make 10 quads, so index 8 is the 'a'
    // that starts the second line.
    ASSERT_EQ(left.size(), 10u);  // the space has no quad
    float slack = block.size.x - font->LineWidth("ab");
    const GlyphQuad& a = left[8];
    // The shorter line shifts by the width it lacks: half of it when centred, all of it when
    // right-aligned.
    EXPECT_NEAR(centre[8].min.x - a.min.x, 0.5f * slack, 1e-4f);
    EXPECT_NEAR(right[8].min.x - a.min.x, slack, 1e-4f);
    // The second line sits one line advance below the first; everything lies in the block.
    EXPECT_NEAR(left[0].min.y - a.min.y, font->LineAdvance(), 0.2f);
    for (const GlyphQuad& g : left) {
        EXPECT_GE(g.min.x, -0.1f);
        EXPECT_LE(g.max.x, block.size.x + 0.1f);
        // The block's top is y = 0 and text runs downwards into negative y, as far as
        // -block.size.y.
        EXPECT_LE(g.max.y, 0.0f + 1e-3f);
        EXPECT_GE(g.min.y, -block.size.y - 1e-3f);
        EXPECT_LT(g.min.x, g.max.x);
        EXPECT_LT(g.min.y, g.max.y);
    }
}

TEST_F(FontAtlasTest, Utf8AndMissingGlyphs) {
    ASSERT_TRUE(font);
    // "é" and "★" are baked; U+4E2D is not and shows as '?'.
    EXPECT_NEAR(font->LineWidth("\xE4\xB8\xAD"), font->LineWidth("?"), 1e-6f);
    EXPECT_GT(font->LineWidth("\xC3\xA9"), 0.0f);
    EXPECT_NE(font->LineWidth("\xE2\x98\x85"), font->LineWidth("?"));
    size_t pos = 0;
    // The payload bits 0x2, 0x18 and 0x05 join as 0x2000 + 0x600 + 0x5 = 0x2605, and pos moves
    // past all three bytes.
    EXPECT_EQ(app::NextCodepoint("\xE2\x98\x85", pos), 0x2605u);
    EXPECT_EQ(pos, 3u);
    pos = 0;
    EXPECT_EQ(app::NextCodepoint("\xE2\x98", pos), 0xFFFDu) << "cut short";
    pos = 0;
    // 0xFF can never occur in UTF-8, so it decodes to the replacement character.
    EXPECT_EQ(app::NextCodepoint("\xFF", pos), 0xFFFDu);
}

TEST(FontAtlas, ANonFontIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Bake({1, 2, 3, 4}, "fonts/Broken.ttf", error));
    EXPECT_NE(error.find("fonts/Broken.ttf"), std::string::npos) << error;
    EXPECT_FALSE(FontAtlas::Bake({}, "fonts/Empty.ttf", error));
}

}  // namespace
