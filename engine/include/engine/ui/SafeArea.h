#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a widget directly under a screen-space canvas as the screen's safe area: its rectangle
// is the screen less Input::safeInsets (the notch, rounded corners and system bars), whatever
// its RectTransform's anchors, position and size say, and its children anchor to the safe
// edges. Panels that must be seen and tapped hang below it; a backdrop that should reach the
// screen's edges stays beside it. Elsewhere (deeper in the tree, on a world canvas) it does
// nothing and the widget is laid out as usual.
class SafeArea final : public Component {
    COMPONENT_TYPE(SafeArea)
};

}  // namespace engine
