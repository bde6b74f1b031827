#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Image;
class RectTransform;
class Text;
class TextMesh;

// Tween shorthands for widgets and 3D texts, built on Tweens' generic value and text tweens.
// The component is the tween's target, so Tweens::Kill(widget) stops them and a destroyed
// widget drops them. Each returns the handle for chaining (SetEase, SetDelay, OnComplete...):
//   TweenAlpha(tweens, *caption, 1.0f, 0.15f).SetDelay(0.725f);

// Colour, alpha (the colour's alpha alone, so a colour tween elsewhere keeps its RGB) and text
// reveal (see Tweens::Text) of UI images and texts and of 3D texts.
Tween TweenColor(Tweens& tweens, Image& image, Color end, float duration);
Tween TweenColor(Tweens& tweens, Text& text, Color end, float duration);
Tween TweenColor(Tweens& tweens, TextMesh& text, Color end, float duration);
Tween TweenAlpha(Tweens& tweens, Image& image, float end, float duration);
Tween TweenAlpha(Tweens& tweens, Text& text, float end, float duration);
Tween TweenAlpha(Tweens& tweens, TextMesh& text, float end, float duration);
Tween TweenText(Tweens& tweens, Text& text, std::string end, float duration);
Tween TweenText(Tweens& tweens, TextMesh& text, std::string end, float duration);

// An image's fill amount (the tap meter, the level progress bar).
Tween TweenFill(Tweens& tweens, Image& image, float end, float duration);

// A widget's anchored position, both axes or one (the other is left to whoever moves it),
// and its size.
Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 end, float duration);
Tween TweenAnchoredX(Tweens& tweens, RectTransform& rect, float end, float duration);
Tween TweenAnchoredY(Tweens& tweens, RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(Tweens& tweens, RectTransform& rect, glm::vec2 end, float duration);

}  // namespace engine
