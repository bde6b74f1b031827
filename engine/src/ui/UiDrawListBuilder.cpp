/*
 * Turns laid-out nodes into quad and text items for drawing. Build first settles the tint of every
 * node's image, then walks the canvas spans in layout order and emits their nodes to the screen
 * list or, for a world-space canvas, to the world list along with a record of its item range. Both
 * lists are overwritten in place, so each writer needs Begin, then Next per item, then End to cut
 * off what an earlier build left.
 */
#include "ui/UiDrawListBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiLayout.h"

namespace engine {

void UiDrawListBuilder::ItemWriter::Begin(std::vector<UiDrawItem>& items) {
    _items = &items;
    _count = 0;
}

UiDrawItem& UiDrawListBuilder::ItemWriter::Next() {
    // A reused item still holds its old values, so the caller must set the kind and all the fields
    // that kind uses.
    if (_count < _items->size())
        return (*_items)[_count++];
    UiDrawItem& item = _items->emplace_back();
    if (!_spareText.empty()) {
        item.text.text = std::move(_spareText.back());
        _spareText.pop_back();
    }
    ++_count;
    return item;
}

void UiDrawListBuilder::ItemWriter::End() {
    // The resize below would destroy these strings along with their buffers, so they are moved out
    // first.
    for (size_t i = _count; i < _items->size(); ++i) {
        _spareText.push_back(std::move((*_items)[i].text.text));
    }
    _items->resize(_count);
}

void UiDrawListBuilder::Build(const UiLayout& layout, const Button* pressed, UiDrawList& out) {
    // Must come before any Emit: a button can tint an image on a node that precedes it in the
    // list.
    CollectTints(layout, pressed);
    out.referenceSize = layout.ListSize();
    out.worldCanvases.clear();
    _screen.Begin(out.items);
    _world.Begin(out.worldItems);
    const auto& nodes = layout.Nodes();
    for (const UiCanvasSpan& span : layout.Spans()) {
        bool world = span.canvas->IsWorldSpace();
        ItemWriter& writer = world ? _world : _screen;
        // World canvases share one item list, so each range starts at the count reached so far.
        uint32_t first = writer.Count();
        for (uint32_t i = span.first; i < span.first + span.count; ++i) {
            Emit(nodes[i], _imageTint[i], writer);
        }
        if (world) {
            UiWorldCanvas& wc = out.worldCanvases.emplace_back();
            wc.canvasToWorld = span.canvas->transform().LocalToWorld();
            wc.firstItem = first;
            wc.itemCount = writer.Count() - first;
            wc.sortingOrder = span.canvas->sortingOrder;
        }
    }
    _screen.End();
    _world.End();
}

void UiDrawListBuilder::CollectTints(const UiLayout& layout, const Button* pressed) {
    const auto& nodes = layout.Nodes();
    _imageTint.assign(nodes.size(), Color(1.0f));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Button* b = nodes[i].button;
        // Skipped buttons leave the tint at 1, which keeps the image's own colour.
        if (!b || !b->IsActiveAndEnabled() || b->transition != ButtonTransition::ColorTint)
            continue;
        Color tint = b->StateTint(b == pressed);
        const Image* target = b->targetGraphic ? b->targetGraphic.Get() : nodes[i].image;
        // Also covers a button with neither a targetGraphic nor an image of its own: null equals
        // null here, so the search below does not run and match every node without an image.
        if (target == nodes[i].image) {
            _imageTint[i] = tint;
            continue;
        }
        // A target elsewhere in the tree (rare): find its node.
        for (size_t k = 0; k < nodes.size(); ++k) {
            if (nodes[k].image == target)
                _imageTint[k] = tint;
        }
    }
}

void UiDrawListBuilder::Emit(const UiNode& node, Color imageTint, ItemWriter& writer) {
    glm::vec2 axisX(node.toList[0]);
    glm::vec2 axisY(node.toList[1]);
    glm::vec2 scale(glm::length(axisX), glm::length(axisY));
    glm::vec2 size = node.rect.Size() * scale;
    glm::vec2 center(node.toList * glm::vec3(node.rect.Center(), 1.0f));
    // An unrotated node gets exactly 0. An x axis of (0, 2) gives scale 2 and atan2(2, 0) = 90
    // degrees.
    float rotation =
        axisX.y == 0.0f && axisX.x >= 0.0f ? 0.0f : glm::degrees(std::atan2(axisX.y, axisX.x));

    // The image is written before the text, so a node's text follows its own quad in the list.
    if (const Image* image = node.image; image && image->IsActiveAndEnabled()) {
        Color color = image->color * imageTint;
        float fill = image->DrawnFill();
        if (color.w > 0.0f && fill > 0.0f && size.x > 0.0f && size.y > 0.0f) {
            UiDrawItem& item = writer.Next();
            item.kind = UiDrawItem::Kind::Quad;
            item.quad = {center, size, rotation, color, image->sprite, fill};
        }
    }
    if (const Text* text = node.text; text && text->IsActiveAndEnabled()) {
        // Text size follows the vertical scale; the horizontal one only decides whether the text
        // is emitted at all.
        float fontSize = text->fontSize * scale.y;
        if (!text->text.empty() && text->color.w > 0.0f && fontSize > 0.0f && scale.x > 0.0f) {
            UiDrawItem& item = writer.Next();
            item.kind = UiDrawItem::Kind::Text;
            UiText& t = item.text;
            t.center = center;
            t.size = size;
            t.rotationDegrees = rotation;
            t.fontSize = fontSize;
            t.color = text->color;
            t.align = text->alignment;
            t.text.assign(text->text);  // reuses the item's buffer
        }
    }
}

}  // namespace engine
