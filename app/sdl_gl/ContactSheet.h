#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// One picture of many moments of a run: frames shrunk to thumbnails, laid out in rows left to
// right, top to bottom, each with its time in seconds under it. Frames are shrunk as they are
// added (by a whole factor, averaging each block of pixels), so a long run keeps little.
class ContactSheet {
public:
    static constexpr int kColumns = 10;
    static constexpr int kMaxThumbnailWidth = 135;  // pixels
    static constexpr int kGap = 4;                  // between cells and around them
    static constexpr int kLabelScale = 2;           // pixels per cell of the label font
    static constexpr int kLabelHeight = 14;         // the strip under each thumbnail

    // Frames of frameWidth x frameHeight pixels (both positive).
    ContactSheet(int frameWidth, int frameHeight, int columns = kColumns);

    // A frame (RGBA8, top row first, frameWidth x frameHeight) taken `seconds` into the run.
    void Add(const std::vector<uint8_t>& rgba, double seconds);
    int Count() const { return static_cast<int>(_labels.size()); }

    int ThumbnailWidth() const { return _thumbWidth; }
    int ThumbnailHeight() const { return _thumbHeight; }

    // The sheet as RGBA8, top row first; its size in `width` and `height`.
    std::vector<uint8_t> Compose(int& width, int& height) const;
    // Composes the sheet and writes it as a PNG; false with `error` naming the file.
    bool Write(const std::string& path, std::string& error) const;

private:
    int _frameWidth;
    int _frameHeight;
    int _columns;
    int _shrink;  // frame pixels per thumbnail pixel, each way
    int _thumbWidth;
    int _thumbHeight;
    std::vector<std::vector<uint8_t>> _thumbnails;
    std::vector<std::string> _labels;
};

}  // namespace app
