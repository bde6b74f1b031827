/*
 * Collects shrunken copies of frames and lays them out as one labelled grid image. The constructor
 * fixes a thumbnail size for the whole sheet, Add averages a frame down to it and stores it with a
 * time label, and Compose draws the grid that Write saves as a PNG.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "PixelFont.h"
#include "RenderTarget.h"

namespace app {

namespace {

constexpr uint8_t kBackground[4] = {27, 34, 51, 255};
constexpr uint8_t kLabelColor[4] = {235, 240, 250, 255};

std::string TimeLabel(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fs", seconds);
    return text;
}

}  // namespace

// The shrink factor is rounded up so that thumbnails stay within kMaxThumbnailWidth: if that were
// 200, a 540-pixel frame would give 3 and a width of 180. Later initialisers read earlier members,
// so the class must declare them in this order.
ContactSheet::ContactSheet(int frameWidth, int frameHeight, int columns)
    : _frameWidth(std::max(frameWidth, 1)),
      _frameHeight(std::max(frameHeight, 1)),
      _columns(std::max(columns, 1)),
      _shrink((_frameWidth + kMaxThumbnailWidth - 1) / kMaxThumbnailWidth),
      _thumbWidth(std::max(_frameWidth / _shrink, 1)),
      _thumbHeight(std::max(_frameHeight / _shrink, 1)) {}

void ContactSheet::Add(const std::vector<uint8_t>& rgba, double seconds) {
    // Starts as zeros and stays so if the frame has too few bytes; it is still stored, which keeps
    // thumbnails and labels matched by index.
    std::vector<uint8_t> thumbnail(static_cast<size_t>(_thumbWidth) * _thumbHeight * 4);
    const size_t frameBytes = static_cast<size_t>(_frameWidth) * _frameHeight * 4;
    if (rgba.size() >= frameBytes) {
        const int block = _shrink * _shrink;
        for (int ty = 0; ty < _thumbHeight; ++ty) {
            for (int tx = 0; tx < _thumbWidth; ++tx) {
                int sum[4] = {};
                for (int y = ty * _shrink; y < (ty + 1) * _shrink; ++y) {
                    const uint8_t* row = &rgba[(static_cast<size_t>(y) * _frameWidth) * 4];
                    for (int x = tx * _shrink; x < (tx + 1) * _shrink; ++x) {
                        for (int k = 0; k < 4; ++k)
                            sum[k] += row[x * 4 + k];
                    }
                }
                uint8_t* out = &thumbnail[(static_cast<size_t>(ty) * _thumbWidth + tx) * 4];
                // Adding half a block rounds to nearest: with 9 pixels a sum of 1004 gives 112,
                // where plain division gives 111.
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<uint8_t>((sum[k] + block / 2) / block);
            }
        }
    }
    _thumbnails.push_back(std::move(thumbnail));
    _labels.push_back(TimeLabel(seconds));
}

std::vector<uint8_t> ContactSheet::Compose(int& width, int& height) const {
    const int count = Count();
    // With _columns at 5, three frames make a sheet 3 wide and 1 high, and seven make one 5 by 2.
    // An empty sheet still gets one blank cell.
    const int columns = std::clamp(count, 1, _columns);
    const int rows = std::max((count + _columns - 1) / _columns, 1);
    const int cellHeight = _thumbHeight + kLabelHeight;
    width = kGap + columns * (_thumbWidth + kGap);
    height = kGap + rows * (cellHeight + kGap);
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4)
        std::memcpy(&sheet[i], kBackground, 4);

    const size_t thumbRow = static_cast<size_t>(_thumbWidth) * 4;
    const int labelHeight = PixelFont::kGlyphHeight * kLabelScale;
    for (int i = 0; i < count; ++i) {
        // Dividing by _columns is right even when `columns` is smaller, because then the frames
        // all sit in the first row.
        const int left = kGap + (i % _columns) * (_thumbWidth + kGap);
        const int top = kGap + (i / _columns) * (cellHeight + kGap);
        for (int y = 0; y < _thumbHeight; ++y) {
            std::memcpy(&sheet[(static_cast<size_t>(top + y) * width + left) * 4],
                        &_thumbnails[i][static_cast<size_t>(y) * thumbRow], thumbRow);
        }
        const std::string& label = _labels[i];
        // Centred under the thumbnail; a label wider than it sticks out equally on both sides.
        const int labelX = left + (_thumbWidth - PixelFont::TextWidth(label, kLabelScale)) / 2;
        const int labelY = top + _thumbHeight + (kLabelHeight - labelHeight) / 2;
        PixelFont::Draw(sheet, width, height, labelX, labelY, label, kLabelScale, kLabelColor);
    }
    return sheet;
}

bool ContactSheet::Write(const std::string& path, std::string& error) const {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> sheet = Compose(width, height);
    return WritePng(path, width, height, sheet, error);
}

}  // namespace app
