#pragma once

#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Which point of the text's block sits at the object's origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
template <>
struct EnumInfo<TextAnchor> {
    static constexpr EnumEntry entries[] = {
        {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
    };
};

// How lines of a multi-line text line up with each other.
enum class TextAlignment { Left, Center, Right };
template <>
struct EnumInfo<TextAlignment> {
    static constexpr EnumEntry entries[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

// Text drawn in the 3D scene in the bundled font, in the object's XY plane, readable from a
// camera looking along the object's forward. The font size (its em) is characterSize * fontSize /
// 10 world units tall (before the transform's scale).
class TextMesh : public Component {
    COMPONENT_TYPE(TextMesh)
public:
    std::string text;
    Color color{1.0f};
    int fontSize = 10;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    float EmSize() const { return characterSize * static_cast<float>(fontSize) * 0.1f; }
    // Tweens fade 3D texts through these.
    float Alpha() const { return color.w; }
    void SetAlpha(float alpha) { color.w = alpha; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _rosterSlot = -1;
};

}  // namespace engine
