#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas reference units (x right, y up).
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so two touching buttons never leave a gap between them.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// Where a widget sits inside its parent's rectangle, before its own scale and rotation: the
// position of its pivot in the parent's local units, and its size.
struct RectPlacement {
    glm::vec2 pivotPosition{0.0f};
    glm::vec2 size{0.0f};
};

// The anchoring rule shared by every widget. The anchors (0..1 of the parent) give a corner
// pair inside the parent rectangle; sizeDelta is added to the distance between them, so equal
// anchors mean "this fixed size" and anchors 0..1 with sizeDelta 0 mean "the parent's size".
// anchoredPosition moves the pivot away from the point the anchors give for that pivot.
RectPlacement PlaceRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta, const UiRect& parent);

// A widget's own rectangle relative to its pivot: the pivot is the local origin.
inline UiRect RectAroundPivot(glm::vec2 size, glm::vec2 pivot) {
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

}  // namespace engine
