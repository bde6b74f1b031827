/*
 * Feeds synthetic two-colour frames to a contact sheet and checks the result by arithmetic on the
 * sheet's own gap and label sizes. The main test composes the sheet in memory and probes each cell
 * there, then writes it as a PNG and loads it back, so the composed pixels are the reference for
 * the file. A second test covers a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ContactSheet.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDecoder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 300;  // shrinks by 3 to a 100 x 60 thumbnail
constexpr int kHeight = 180;

// A frame whose left half is `left` and right half `right` (RGB, opaque).
std::vector<uint8_t> Frame(const uint8_t (&left)[3], const uint8_t (&right)[3]) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            const uint8_t(&c)[3] = x < kWidth / 2 ? left : right;
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
            p[3] = 255;
        }
    }
    return rgba;
}

// Five frames in rows of two: each lands in its own cell, shrunk with its halves intact, and
// the strip under it holds its time label; the file on disk is that same sheet.
TEST(ContactSheet, FramesFillRowsOfThumbnailsWithTheirTimes) {
    const uint8_t colors[5][3] = {
        {200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}, {30, 200, 200}};
    const uint8_t black[3] = {0, 0, 0};
    app::ContactSheet sheet(kWidth, kHeight, 2);
    for (int i = 0; i < 5; ++i)
        sheet.Add(Frame(colors[i], black), 0.5 * i);
    ASSERT_EQ(sheet.ThumbnailWidth(), 100);
    ASSERT_EQ(sheet.ThumbnailHeight(), 60);

    int width = 0;
    int height = 0;
    const std::vector<uint8_t> pixels = sheet.Compose(width, height);
    // Each cell carries its own trailing gap and one more gap leads each row and column, so with a
    // gap g the width is g + 2 * (100 + g) and g is left on both outer edges.
    const int cellWidth = 100 + app::ContactSheet::kGap;
    const int cellHeight = 60 + app::ContactSheet::kLabelHeight + app::ContactSheet::kGap;
    EXPECT_EQ(width, app::ContactSheet::kGap + 2 * cellWidth);
    EXPECT_EQ(height, app::ContactSheet::kGap + 3 * cellHeight) << "five frames: three rows";
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; };

    // Six cells are visited for five frames: i = 5 falls in column 1 of row 2, beside the last
    // frame.
    for (int i = 0; i < 6; ++i) {
        const int left = app::ContactSheet::kGap + (i % 2) * cellWidth;
        const int top = app::ContactSheet::kGap + (i / 2) * cellHeight;
        // Thumbnail column 25 covers source columns 75 to 77 and column 75 covers 225 to 227, both
        // far from the colour edge at 150, so shrinking cannot blend the halves at these points.
        const uint8_t* leftHalf = at(left + 25, top + 30);
        const uint8_t* rightHalf = at(left + 75, top + 30);
        int labelPixels = 0;
        for (int y = top + 60; y < top + 60 + app::ContactSheet::kLabelHeight; ++y) {
            for (int x = left; x < left + 100; ++x)
                labelPixels += at(x, y)[0] > 200;
        }
        // colors has five entries, so this cell must be left before colors[i] is read below.
        if (i == 5) {
            EXPECT_EQ(labelPixels, 0) << "the cell after the last frame stays empty";
            EXPECT_LT(leftHalf[0], 60);
            continue;
        }
        EXPECT_EQ(leftHalf[0], colors[i][0]) << "frame " << i;
        EXPECT_EQ(leftHalf[1], colors[i][1]) << "frame " << i;
        EXPECT_EQ(leftHalf[2], colors[i][2]) << "frame " << i;
        EXPECT_EQ(rightHalf[0], 0) << "frame " << i;
        EXPECT_GT(labelPixels, 20) << "frame " << i << " has its time under it";
    }

    const fs::path png = fs::temp_directory_path() / "bricktrack_contact_sheet_test.png";
    std::string error;
    ASSERT_TRUE(sheet.Write(png.string(), error)) << error;
    engine::Sprite read;
    ASSERT_TRUE(engine::LoadSpriteFile(png.string(), "sheet", read, error)) << error;
    EXPECT_EQ(read.width, width);
    EXPECT_EQ(read.height, height);
    // PNG is lossless, so the comparison can be byte for byte.
    EXPECT_EQ(read.rgba, pixels);
    fs::remove(png);
}

TEST(ContactSheet, AnUnwritableFileIsNamedInTheError) {
    app::ContactSheet sheet(kWidth, kHeight);
    const uint8_t grey[3] = {90, 90, 90};
    sheet.Add(Frame(grey, grey), 0.0);
    const std::string path = (fs::temp_directory_path() / "no-such-folder" / "sheet.png").string();
    std::string error;
    EXPECT_FALSE(sheet.Write(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
