#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// What the UI looks like this frame, in draw order (back to front). The UI module fills it
// from the scene's canvases (UiSystem, after LateUpdate); the frontend draws it.
//
// Screen items are in reference units with the origin at the bottom left of the screen and
// `referenceSize` units across the whole screen. referenceSize keeps the screen's aspect
// (1080 x 1920 on a 9:16 screen; 1080 x 2400 on a 9:20 phone when canvases match the width),
// so one uniform scale, window width / referenceSize.x, maps units to pixels.
//
// World items belong to world-space canvases (the finish meter): each UiWorldCanvas names its
// run of `worldItems`, whose coordinates are canvas units in the canvas plane (x right, y up,
// z = 0, origin at the canvas pivot); `canvasToWorld` takes that plane into the scene, scale
// included, so a point p of an item is at canvasToWorld * (p.x, p.y, 0, 1) in world space.
//
// Items that cannot be seen (alpha 0, zero area, empty text) are left out.
struct UiQuad {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};          // after the widget's scale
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

// One item; only the member named by `kind` is meaningful (the other may hold stale data).
struct UiDrawItem {
    enum class Kind { Quad, Text } kind = Kind::Quad;
    UiQuad quad;
    UiText text;
};

struct UiWorldCanvas {
    glm::mat4 canvasToWorld{1.0f};
    uint32_t firstItem = 0;  // into UiDrawList::worldItems
    uint32_t itemCount = 0;
    int32_t sortingOrder = 0;
};

struct UiDrawList {
    glm::vec2 referenceSize{1080.0f, 1920.0f};
    std::vector<UiDrawItem> items;  // screen-space canvases
    std::vector<UiDrawItem> worldItems;
    std::vector<UiWorldCanvas> worldCanvases;
    void Clear() {
        items.clear();
        worldItems.clear();
        worldCanvases.clear();
    }
};

}  // namespace engine
