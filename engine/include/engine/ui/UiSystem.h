#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
class UiLayout;
class UiDrawListBuilder;

// What is under a screen point: the top-most raycast-target graphic's object, and the
// enabled button at or above it in the hierarchy (which may be non-interactable).
struct UiHit {
    GameObject* object = nullptr;
    Button* button = nullptr;
};

// The scene's UI: knows every active canvas, turns pointer taps into button clicks and builds
// the draw list. Created by the first canvas that is enabled (or by Scene::System<UiSystem>()).
//
//   InputPhase      When the primary pointer goes down, remembers the button under it; when it
//                   goes up over the same button and that button is still active and
//                   interactable, runs its handlers. Only the top-most raycast target counts
//                   (later siblings and deeper children are on top; higher sortingOrder
//                   canvases above lower ones), so an image over a button shields it.
//                   Handlers may change the UI and the scene freely (Destroy is deferred).
//   LateFramePhase  Marks the draw list out of date (after LateUpdate, so this frame's
//                   tweens and widget changes are seen); DrawList lays the canvases out and
//                   rebuilds it when asked, so a run with no display never builds one. Once
//                   the UI has reached its largest size, this allocates nothing.
//
// Pointer positions are screen pixels with the origin at the bottom left (engine::Input).
class UiSystem : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kUi;  // see SystemOrder.h

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    void InputPhase() override;
    void LateFramePhase(float scaledDelta) override;

    // This frame's widgets, in draw order, built on the first call after the frame.
    const UiDrawList& DrawList() const;
    // True when this frame's pointer (down, held or going up) is over a raycast target of the
    // screen as it is now.
    bool IsPointerOverUi();
    // Lays the screen canvases out as they are now and reports what is under the point.
    UiHit Raycast(glm::vec2 screenPixels);
    // The button the pointer went down on, while the pointer is held.
    Button* PressedButton() const { return _pressed.Get(); }

    // Canvas membership; Canvas::OnEnable/OnDisable call these.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void LayOut() const;
    glm::vec2 ScreenPixels() const;

    Scene& _scene;
    std::vector<Canvas*> _canvases;  // in enable order
    std::unique_ptr<UiLayout> _layout;
    std::unique_ptr<UiDrawListBuilder> _builder;
    // The draw list is a view of the scene built on demand, hence mutable.
    mutable UiDrawList _drawList;
    mutable bool _drawListStale = false;
    Ref<Button> _pressed;
    Ref<Button> _pressedAtFrameEnd;  // drawn pressed: the button held down as the frame ended
};

}  // namespace engine
