#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The widget rectangle of a UI object, beside its Transform. Units are canvas reference units
// (a portrait screen is 1080 x 1920 of them). The Transform's localScale (x, y) and its
// rotation about z scale and turn the widget about its pivot, children included; the
// Transform's local position is not used under a canvas (anchoredPosition places the widget).
// An object under a canvas without a RectTransform fills its parent's rectangle.
class RectTransform final : public Component {
    COMPONENT_TYPE(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rectangle, (0, 0) = bottom left
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of this rectangle
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Pivot position (in the parent's local units) and size inside a parent rectangle.
    RectPlacement PlaceIn(const UiRect& parent) const {
        return PlaceRect(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parent);
    }
    // This widget's rectangle inside `parent`, in the parent's local units, ignoring scale and
    // rotation.
    UiRect RectIn(const UiRect& parent) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
