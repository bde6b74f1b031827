/*
 * Places a rectangle inside its parent from anchors, pivot, offset and size. PlaceRect yields a
 * size and a pivot position; RectIn turns such a placement into corners in the parent's
 * coordinates.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/Reflector.h"

namespace engine {

RectPlacement PlaceRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta, const UiRect& parent) {
    glm::vec2 parentSize = parent.Size();
    glm::vec2 cornerMin = parent.min + anchorMin * parentSize;
    glm::vec2 cornerMax = parent.min + anchorMax * parentSize;
    RectPlacement place;
    // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give 180. When both anchors coincide
    // the span is 0 and sizeDelta is the size itself.
    place.size = (cornerMax - cornerMin) + sizeDelta;
    place.pivotPosition = cornerMin + (cornerMax - cornerMin) * pivot + anchoredPosition;
    return place;
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    RectPlacement place = PlaceIn(parent);
    UiRect local = RectAroundPivot(place.size, pivot);
    return {local.min + place.pivotPosition, local.max + place.pivotPosition};
}

void RectTransform::Reflect(Reflector& r) {
    r.Value("anchorMin", anchorMin);
    r.Value("anchorMax", anchorMax);
    r.Value("pivot", pivot);
    r.Value("anchoredPosition", anchoredPosition);
    r.Value("sizeDelta", sizeDelta);
}

}  // namespace engine
