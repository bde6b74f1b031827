/*
 * Keeps the registered canvases and lays them out on demand, both to find what is under the
 * pointer and to build the draw list. Raycast and DrawList share one layout and rebuild it before
 * reading it, so a node index from one call must not be kept for the next. InputPhase remembers
 * the pressed button between frames, and LateFramePhase takes the copy that DrawList shows as
 * pressed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/UiDrawListBuilder.h"
#include "ui/UiLayout.h"

namespace engine {

UiSystem::UiSystem(Scene& scene)
    : _scene(scene),
      _layout(std::make_unique<UiLayout>()),
      _builder(std::make_unique<UiDrawListBuilder>()) {}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    auto it = std::find(_canvases.begin(), _canvases.end(), &canvas);
    if (it != _canvases.end())
        _canvases.erase(it);
}

glm::vec2 UiSystem::ScreenPixels() const {
    const Input& in = _scene.Input();
    return {static_cast<float>(in.screenWidth), static_cast<float>(in.screenHeight)};
}

void UiSystem::LayOut() const {
    _layout->Build(_canvases, ScreenPixels(), _scene.Input().safeInsets);
}

UiHit UiSystem::Raycast(glm::vec2 screenPixels) {
    LayOut();
    // The layout must be built first, as it sets PixelsPerUnit. At 2 pixels per unit, a pointer at
    // (300, 100) is tested at list point (150, 50).
    int32_t node = _layout->HitTest(screenPixels / _layout->PixelsPerUnit());
    if (node < 0)
        return {};
    return {_layout->Nodes()[static_cast<size_t>(node)].object, _layout->ButtonOf(node)};
}

bool UiSystem::IsPointerOverUi() {
    const Input& in = _scene.Input();
    if (!in.pointerDown && !in.pointerUp && !in.pointerHeld)
        return false;
    return Raycast(in.pointerPosition).object != nullptr;
}

void UiSystem::InputPhase() {
    const Input& in = _scene.Input();
    if (!in.pointerDown && !in.pointerUp) {
        // A finger held on the game (steering) needs no layout: only its press and its lift
        // reach the buttons.
        if (!in.pointerHeld)
            _pressed.Reset();
        return;
    }
    UiHit hit = Raycast(in.pointerPosition);
    auto clickable = [](const Button* b) {
        return b && b->interactable && b->IsActiveAndEnabled();
    };
    // The press is handled before the lift, so a tap that begins and ends in one frame still
    // clicks.
    if (in.pointerDown)
        _pressed = clickable(hit.button) ? hit.button : nullptr;
    if (in.pointerUp) {
        Button* pressed = _pressed.Get();
        // Forgotten before Click runs, and also when the lift lands elsewhere, so one press gives
        // at most one click.
        _pressed.Reset();
        if (pressed && pressed == hit.button && clickable(pressed))
            pressed->Click();
    }
}

void UiSystem::LateFramePhase(float /*scaledDelta*/) {
    _pressedAtFrameEnd = _scene.Input().pointerHeld ? _pressed.Get() : nullptr;
    _drawListStale = true;
}

const UiDrawList& UiSystem::DrawList() const {
    // However often the list is asked for, it is rebuilt at most once per LateFramePhase.
    if (_drawListStale) {
        _drawListStale = false;
        LayOut();
        _builder->Build(*_layout, _pressedAtFrameEnd.Get(), _drawList);
    }
    return _drawList;
}

}  // namespace engine
