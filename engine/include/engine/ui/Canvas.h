#pragma once

#include <glm/vec2.hpp>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over the 3D view, fitted to the screen
    WorldSpace,          // a flat panel placed in the 3D scene by its Transform
};

template <>
struct EnumInfo<CanvasRenderMode> {
    static constexpr EnumEntry entries[] = {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}};
};

// How a screen-space canvas turns reference units into pixels.
enum class CanvasScaleMode {
    MatchWidthOrHeight,  // the screen's width, height or a blend (matchWidthOrHeight)
    ShortSide,           // the screen's short side against the reference's short side
};

template <>
struct EnumInfo<CanvasScaleMode> {
    static constexpr EnumEntry entries[] = {{"MatchWidthOrHeight", 0}, {"ShortSide", 1}};
};

// The root of a widget tree. While active and enabled it is known to the scene's UiSystem,
// which lays out, hit-tests and draws everything below it.
//
// Screen-space canvases fit the screen: the reference resolution is matched to the screen's
// width (matchWidthOrHeight 0), height (1) or a blend between them, or, in ShortSide mode, the
// screen's short side is matched to the reference's short side whichever way the screen is
// turned, so a widget keeps the same size under the finger in portrait and in landscape. The
// canvas rectangle spans the whole screen in those units (a taller phone gets a taller canvas,
// a landscape window a wide and short one, so widgets anchored to an edge stay at that edge).
// Children with a SafeArea component are laid out in the screen's safe area instead (see
// SafeArea.h). The canvas object's own RectTransform and Transform are ignored in this mode.
//
// World-space canvases are sized by their RectTransform's sizeDelta (the reference resolution
// when there is none) around its pivot; their Transform places, turns and scales them in the
// world (the finish meter's canvas is scaled to 0.0035 metres per unit). They are drawn, never
// hit-tested: taps reach only screen-space widgets.
//
// A canvas below another active canvas is laid out as an ordinary widget of the outer one.
class Canvas final : public Component {
    COMPONENT_TYPE(Canvas)
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution = kReferenceResolution;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 = match the width, 1 = the height
    int32_t sortingOrder = 0;         // higher draws on top and is hit first; ties: enable order

    // Screen pixels per reference unit on a screen of the given size in pixels.
    float ScaleFactor(glm::vec2 screenPixels) const;
    // The same for any settings: the screen-to-reference ratios of width and height are
    // blended in log space, so matching halfway is fair to both directions.
    static float ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution,
                             float matchWidthOrHeight);
    // The screen's short side over the reference's short side.
    static float ShortSideScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution);
    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;   // joins the UiSystem
    void OnDisable() override;  // leaves it
};

}  // namespace engine
