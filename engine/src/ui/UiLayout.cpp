#include "ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A 2D affine map: translate(t) * rotate(angle) * scale(s), as a 3x3 matrix acting on (x, y, 1).
glm::mat3 Affine(glm::vec2 t, float radians, glm::vec2 s) {
    float c = 1.0f;
    float sn = 0.0f;
    if (radians != 0.0f) {
        c = portable::Cos(radians);
        sn = portable::Sin(radians);
    }
    return glm::mat3(glm::vec3(c * s.x, sn * s.x, 0.0f), glm::vec3(-sn * s.y, c * s.y, 0.0f),
                     glm::vec3(t, 1.0f));
}

// The turn of a widget in the canvas plane: where its local x axis points. Only the z part of
// a 3D rotation matters to a flat widget.
float PlaneAngle(const glm::quat& q) {
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
        return 0.0f;
    glm::vec3 axis = q * kRight;
    return portable::Atan2(axis.y, axis.x);
}

// The part of `full` (canvas units, `scale` pixels each) inside the insets. Insets that meet
// or cross leave an empty rectangle on the line where they meet, never a negative size.
UiRect SafeRect(const UiRect& full, const ScreenInsets& insets, float scale) {
    auto units = [scale](float pixels) { return std::max(pixels, 0.0f) / scale; };
    UiRect safe{full.min + glm::vec2(units(insets.left), units(insets.bottom)),
                full.max - glm::vec2(units(insets.right), units(insets.top))};
    for (int axis = 0; axis < 2; ++axis) {
        if (safe.min[axis] > safe.max[axis])
            safe.min[axis] = safe.max[axis] = (safe.min[axis] + safe.max[axis]) * 0.5f;
    }
    return safe;
}

bool HasActiveCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().Parent(); t; t = t->Parent()) {
        if (const auto* outer = t->gameObject().GetComponent<Canvas>();
            outer && outer->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The UI classes are final, so a component is one of them exactly when it carries its type
// name. Comparing the short names costs a fraction of the dynamic_casts GetComponent does,
// and this runs for every widget twice a frame. (Names are compared as text: the same
// literal may live at several addresses in a build that does not merge constants.)
WidgetParts FindWidgetParts(const GameObject& object) {
    WidgetParts parts;
    for (const auto& c : object.Components()) {
        std::string_view type = c->TypeName();
        if (type == RectTransform::kTypeName) {
            if (!parts.rect)
                parts.rect = static_cast<RectTransform*>(c.get());
        } else if (type == Image::kTypeName) {
            if (!parts.image)
                parts.image = static_cast<Image*>(c.get());
        } else if (type == Text::kTypeName) {
            if (!parts.text)
                parts.text = static_cast<Text*>(c.get());
        } else if (type == Button::kTypeName) {
            if (!parts.button)
                parts.button = static_cast<Button*>(c.get());
        } else if (type == SafeArea::kTypeName) {
            if (!parts.safeArea)
                parts.safeArea = static_cast<SafeArea*>(c.get());
        }
    }
    return parts;
}

void UiLayout::Build(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels,
                     const ScreenInsets& safeInsets) {
    _nodes.clear();
    _spans.clear();
    _ordered.clear();
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f)
        screenPixels = Canvas::kReferenceResolution;

    // Insertion sort: stable, in place, and canvases are few.
    for (Canvas* c : canvases) {
        if (!c->IsActiveAndEnabled() || HasActiveCanvasAbove(*c))
            continue;
        auto at = _ordered.end();
        while (at != _ordered.begin() && (*(at - 1))->sortingOrder > c->sortingOrder)
            --at;
        _ordered.insert(at, c);
    }

    _pixelsPerUnit = 0.0f;
    for (Canvas* c : _ordered) {
        if (!c->IsWorldSpace()) {
            _pixelsPerUnit = c->ScaleFactor(screenPixels);
            break;
        }
    }
    if (_pixelsPerUnit <= 0.0f) {
        _pixelsPerUnit = Canvas::ScaleFactor(screenPixels, Canvas::kReferenceResolution, 0.0f);
    }
    _listSize = screenPixels / _pixelsPerUnit;

    for (Canvas* c : _ordered) {
        UiCanvasSpan span;
        span.canvas = c;
        span.first = static_cast<uint32_t>(_nodes.size());
        GameObject& root = c->gameObject();
        WidgetParts parts = FindWidgetParts(root);
        if (c->IsWorldSpace()) {
            glm::vec2 size = parts.rect ? parts.rect->sizeDelta : c->referenceResolution;
            glm::vec2 pivot = parts.rect ? parts.rect->pivot : glm::vec2(0.5f);
            UiRect rect = RectAroundPivot(size, pivot);
            AddSubtree(root, AddNode(root, parts, -1, glm::mat3(1.0f), rect), glm::mat3(1.0f),
                       rect);
        } else {
            float scale = c->ScaleFactor(screenPixels);
            glm::mat3 toList = Affine(glm::vec2(0.0f), 0.0f, glm::vec2(scale / _pixelsPerUnit));
            UiRect full{glm::vec2(0.0f), screenPixels / scale};
            UiRect safe = SafeRect(full, safeInsets, scale);
            AddSubtree(root, AddNode(root, parts, -1, toList, full), toList, full, &safe);
        }
        span.count = static_cast<uint32_t>(_nodes.size()) - span.first;
        _spans.push_back(span);
    }
}

int32_t UiLayout::AddNode(GameObject& object, const WidgetParts& parts, int32_t parent,
                          const glm::mat3& toList, const UiRect& rect) {
    UiNode& node = _nodes.emplace_back();
    node.object = &object;
    node.image = parts.image;
    node.text = parts.text;
    node.button = parts.button;
    node.toList = toList;
    node.rect = rect;
    node.parent = parent;
    return static_cast<int32_t>(_nodes.size()) - 1;
}

// `parent` is the node of `object`; its children are placed in its rectangle.
void UiLayout::AddSubtree(GameObject& object, int32_t parent, const glm::mat3& parentToList,
                          const UiRect& parentRect, const UiRect* safeRect) {
    for (Transform* childTransform : object.transform().Children()) {
        GameObject& child = childTransform->gameObject();
        if (!child.ActiveInHierarchy())
            continue;
        WidgetParts parts = FindWidgetParts(child);
        RectPlacement place;
        glm::vec2 pivot(0.5f);
        if (parts.rect)
            pivot = parts.rect->pivot;
        if (safeRect && parts.safeArea) {
            place = {safeRect->min + safeRect->Size() * pivot, safeRect->Size()};
        } else if (parts.rect) {
            place = parts.rect->PlaceIn(parentRect);
        } else {
            place = {parentRect.Center(), parentRect.Size()};
        }
        glm::vec3 scale = childTransform->LocalScale();
        glm::mat3 toList =
            parentToList * Affine(place.pivotPosition, PlaneAngle(childTransform->LocalRotation()),
                                  glm::vec2(scale.x, scale.y));
        UiRect rect = RectAroundPivot(place.size, pivot);
        AddSubtree(child, AddNode(child, parts, parent, toList, rect), toList, rect);
    }
}

bool UiLayout::IsRaycastTarget(const UiNode& node) const {
    return (node.image && node.image->raycastTarget && node.image->IsActiveAndEnabled()) ||
           (node.text && node.text->raycastTarget && node.text->IsActiveAndEnabled());
}

int32_t UiLayout::HitTest(glm::vec2 listPoint) const {
    for (auto span = _spans.rbegin(); span != _spans.rend(); ++span) {
        if (span->canvas->IsWorldSpace())
            continue;
        for (uint32_t i = span->first + span->count; i-- > span->first;) {
            const UiNode& node = _nodes[i];
            if (!IsRaycastTarget(node))
                continue;
            // A widget scaled to nothing (a hidden timer bar) cannot be hit.
            if (std::abs(glm::determinant(glm::mat2(node.toList))) < 1e-12f)
                continue;
            glm::vec3 local = glm::inverse(node.toList) * glm::vec3(listPoint, 1.0f);
            if (node.rect.Contains(glm::vec2(local)))
                return static_cast<int32_t>(i);
        }
    }
    return -1;
}

Button* UiLayout::ButtonOf(int32_t node) const {
    for (int32_t i = node; i >= 0; i = _nodes[static_cast<size_t>(i)].parent) {
        Button* b = _nodes[static_cast<size_t>(i)].button;
        if (b && b->IsActiveAndEnabled())
            return b;
    }
    return nullptr;
}

}  // namespace engine
