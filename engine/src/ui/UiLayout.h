#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Input.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class SafeArea;
class Text;

// The UI components of one object, found in a single pass over its components.
struct WidgetParts {
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    SafeArea* safeArea = nullptr;
};
WidgetParts FindWidgetParts(const GameObject& object);

// One active object below a canvas, laid out.
struct UiNode {
    GameObject* object = nullptr;
    Image* image = nullptr;  // the object's components, or null
    Text* text = nullptr;
    Button* button = nullptr;
    // From the widget's local units (origin at its pivot) to list units for a screen canvas,
    // or to the canvas plane for a world canvas.
    glm::mat3 toList{1.0f};
    UiRect rect;          // the widget rectangle in its local units
    int32_t parent = -1;  // node index; -1 for a canvas root
};

// A canvas's run of nodes, in draw order (pre-order: parents, then children in order).
struct UiCanvasSpan {
    Canvas* canvas = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// Flattens the canvases' widget trees into nodes with their placement. The result holds raw
// pointers: use it within the phase that built it (destroys are flushed after the frame).
// Rebuilding reuses the vectors, so a warmed layout allocates nothing.
class UiLayout {
public:
    // `canvases` in enable order; nested and inactive ones are skipped, the rest are sorted by
    // sortingOrder (ties keep enable order). `screenPixels` is the screen size, `safeInsets`
    // the pixels at each edge outside its safe area.
    void Build(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels,
               const ScreenInsets& safeInsets = {});

    // Screen pixels per list unit, and the screen's size in list units. The first screen
    // canvas in draw order sets the list units; other screen canvases are scaled into them.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    glm::vec2 ListSize() const { return _listSize; }

    const std::vector<UiNode>& Nodes() const { return _nodes; }
    const std::vector<UiCanvasSpan>& Spans() const { return _spans; }

    // The top-most raycast-target node of the screen canvases under a point in list units,
    // or -1.
    int32_t HitTest(glm::vec2 listPoint) const;
    // The enabled button on the node or its nearest ancestor node that has one, or null.
    Button* ButtonOf(int32_t node) const;

private:
    // `safeRect`: the safe area in `parentRect`'s units, for the children of a screen
    // canvas's root; null below them.
    void AddSubtree(GameObject& object, int32_t parent, const glm::mat3& parentToList,
                    const UiRect& parentRect, const UiRect* safeRect = nullptr);
    int32_t AddNode(GameObject& object, const WidgetParts& parts, int32_t parent,
                    const glm::mat3& toList, const UiRect& rect);
    bool IsRaycastTarget(const UiNode& node) const;

    std::vector<Canvas*> _ordered;
    std::vector<UiNode> _nodes;
    std::vector<UiCanvasSpan> _spans;
    float _pixelsPerUnit = 1.0f;
    glm::vec2 _listSize{0.0f};
};

}  // namespace engine
