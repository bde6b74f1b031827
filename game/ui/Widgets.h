#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

// Small lookups on widgets shared by the controller's banner and panel code: a widget link
// names one component of the widget, and the code often needs a sibling component of it
// (the button of a rectangle, the rectangle of an image). Each returns null when the widget
// or its sibling is missing.

template <class T>
T* SiblingOf(const engine::Component* widget) {
    return widget ? widget->GetComponent<T>() : nullptr;
}

// Sets the interactable flag of the widget's button, if it has one.
inline void SetInteractable(const engine::Component* widget, bool interactable) {
    if (auto* button = SiblingOf<engine::Button>(widget))
        button->interactable = interactable;
}

}  // namespace game
