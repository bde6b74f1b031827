/*
 * Offers ready-made tweens for the fields of UI components and world text, each one a getter and
 * setter pair handed to Tweens together with the component it belongs to. The public functions
 * only pick a component type or field; the templates above them build the pair. The duration and
 * end value are passed on unchanged, with no clamping here.
 */
#include "engine/ui/UiTweens.h"

#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// One home for the shorthands that are the same for every coloured, texted component. The
// getter and setter hold the component by pointer: tweens call them only while it is alive.
template <class W>
Tween ColorOf(Tweens& tweens, W& w, Color end, float duration) {
    // The lambdas outlive this call, so they capture the component's address and not the local
    // reference. The setter writes the whole colour, alpha included, so a colour tween and an
    // alpha tween running on one component both write its alpha.
    return tweens.To(
        w, [p = &w] { return p->color; }, [p = &w](Color c) { p->color = c; }, end, duration);
}

template <class W>
Tween AlphaOf(Tweens& tweens, W& w, float end, float duration) {
    // Touches only the w component, so the red, green and blue set by other code during the tween
    // are kept.
    return tweens.To(
        w, [p = &w] { return p->color.w; }, [p = &w](float a) { p->color.w = a; }, end, duration);
}

template <class W>
Tween TextOf(Tweens& tweens, W& w, std::string end, float duration) {
    // The getter returns a copy of the string, so the value it hands over does not change when the
    // setter later writes to the component.
    return tweens.Text(
        w, [p = &w] { return p->text; }, [p = &w](const std::string& s) { p->text = s; },
        std::move(end), duration);
}

// One axis (0 = x, 1 = y) of a RectTransform vector field.
template <glm::vec2 RectTransform::*Field>
Tween AxisOf(Tweens& tweens, RectTransform& rect, int axis, float end, float duration) {
    // The field is fixed at compile time and the axis is captured at run time. Only that one
    // component is written, so with axis 0 the y value stays as it is.
    return tweens.To(
        rect, [p = &rect, axis] { return (p->*Field)[axis]; },
        [p = &rect, axis](float v) { (p->*Field)[axis] = v; }, end, duration);
}

// Writes both axes on every step, so it overrides a single-axis tween running on the same field.
template <glm::vec2 RectTransform::*Field>
Tween VectorOf(Tweens& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return tweens.To(
        rect, [p = &rect] { return p->*Field; }, [p = &rect](glm::vec2 v) { p->*Field = v; }, end,
        duration);
}

}  // namespace

Tween TweenColor(Tweens& tweens, Image& image, Color end, float duration) {
    return ColorOf(tweens, image, end, duration);
}
Tween TweenColor(Tweens& tweens, Text& text, Color end, float duration) {
    return ColorOf(tweens, text, end, duration);
}
Tween TweenColor(Tweens& tweens, TextMesh& text, Color end, float duration) {
    return ColorOf(tweens, text, end, duration);
}
Tween TweenAlpha(Tweens& tweens, Image& image, float end, float duration) {
    return AlphaOf(tweens, image, end, duration);
}
Tween TweenAlpha(Tweens& tweens, Text& text, float end, float duration) {
    return AlphaOf(tweens, text, end, duration);
}
Tween TweenAlpha(Tweens& tweens, TextMesh& text, float end, float duration) {
    return AlphaOf(tweens, text, end, duration);
}
Tween TweenText(Tweens& tweens, Text& text, std::string end, float duration) {
    return TextOf(tweens, text, std::move(end), duration);
}
Tween TweenText(Tweens& tweens, TextMesh& text, std::string end, float duration) {
    return TextOf(tweens, text, std::move(end), duration);
}

// Only Image has a fill amount here, so this pair is written out directly instead of through a
// shared template.
Tween TweenFill(Tweens& tweens, Image& image, float end, float duration) {
    return tweens.To(
        image, [p = &image] { return p->fillAmount; }, [p = &image](float f) { p->fillAmount = f; },
        end, duration);
}

Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return VectorOf<&RectTransform::anchoredPosition>(tweens, rect, end, duration);
}
// Can run beside TweenAnchoredY on the same rectangle, with its own duration, as each writes its
// own axis.
Tween TweenAnchoredX(Tweens& tweens, RectTransform& rect, float end, float duration) {
    return AxisOf<&RectTransform::anchoredPosition>(tweens, rect, 0, end, duration);
}
Tween TweenAnchoredY(Tweens& tweens, RectTransform& rect, float end, float duration) {
    return AxisOf<&RectTransform::anchoredPosition>(tweens, rect, 1, end, duration);
}
Tween TweenSizeDelta(Tweens& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return VectorOf<&RectTransform::sizeDelta>(tweens, rect, end, duration);
}

}  // namespace engine
