#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// What the UI looks like this frame, in draw order (back to front), in the canvas reference
// units of a portrait 1080 x 1920 screen with the origin at the bottom left. The UI module
// fills it from the scene's canvases; the frontend scales it to the window and draws it.
struct UiQuad {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};        // after the widget's scale
    float rotationDegrees = 0.0f;  // about the centre, counter-clockwise
    Color color{1.0f};
    const Sprite* sprite = nullptr;  // null: a plain coloured rectangle
    float fillAmount = 1.0f;         // horizontal fill from the left, 0..1
};

enum class UiTextAlign { Left, Center, Right };

struct UiText {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};  // the text's box
    float rotationDegrees = 0.0f;
    float fontSize = 48.0f;  // reference units, after the widget's scale
    Color color{1.0f};
    UiTextAlign align = UiTextAlign::Center;
    std::string text;
};

struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    UiQuad quad;
    UiText text;
};

struct UiDrawList {
    glm::vec2 referenceSize{1080.0f, 1920.0f};
    std::vector<UiDrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace engine
