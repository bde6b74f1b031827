#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// A coloured rectangle filling its widget rectangle, optionally showing a sprite. With
// `filled` set only the left `fillAmount` part is shown (progress bars, the tap meter).
class Image final : public Component {
    COMPONENT_TYPE(Image)
public:
    Color color{1.0f};
    Sprite* sprite = nullptr;  // an asset owned by the asset store; null = plain colour
    bool filled = false;
    float fillAmount = 1.0f;    // 0..1, used when `filled`
    bool raycastTarget = true;  // takes taps (and blocks widgets below it) while shown

    // The fraction drawn: fillAmount clamped to 0..1 when filled, else 1.
    float DrawnFill() const { return filled ? Clamp01(fillAmount) : 1.0f; }

    void Reflect(Reflector& r) override;
};

}  // namespace engine
