#pragma once

#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

template <>
struct EnumInfo<UiTextAlign> {
    static constexpr EnumEntry entries[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

// A line of text inside its widget rectangle, centred vertically. The frontend rasterises
// the font; fontSize is in reference units and follows the widget's scale.
class Text final : public Component {
    COMPONENT_TYPE(Text)
public:
    std::string text;
    Color color{1.0f};
    float fontSize = 48.0f;
    UiTextAlign alignment = UiTextAlign::Center;
    bool raycastTarget = true;  // takes taps (and blocks widgets below it) while shown

    void Reflect(Reflector& r) override;
};

}  // namespace engine
