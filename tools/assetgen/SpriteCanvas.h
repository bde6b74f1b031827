#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace assetgen {

// An RGBA picture painted with shapes given as signed distances (negative inside, in pixels).
// Coverage comes from 4 x 4 samples per pixel, so edges are smooth and every run paints the
// same bytes. Points handed to the shape functions are pixels from the picture's centre,
// x to the right and y up.
class SpriteCanvas {
public:
    using Distance = std::function<float(glm::vec2 p)>;
    using Paint = std::function<glm::vec4(glm::vec2 p)>;

    SpriteCanvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Half the shorter side: shapes drawn in units of it fit any aspect.
    float Unit() const;

    // Composites `color` (straight alpha, 0..1) over the picture where the shape covers.
    void Fill(const Distance& shape, glm::vec4 color);
    // The same with a colour that varies over the picture (gradients, soft glows).
    void Fill(const Distance& shape, const Paint& paint);

    // Writes the picture as an 8-bit RGBA PNG; false (with `error` set) when it cannot.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int _width;
    int _height;
    std::vector<glm::vec4> _pixels;  // top row first, premultiplied alpha
};

}  // namespace assetgen
