#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {

enum class ButtonTransition {
    None,       // the target graphic is drawn as it is
    ColorTint,  // the target graphic's colour is multiplied by the state's colour when drawn
};

template <>
struct EnumInfo<ButtonTransition> {
    static constexpr EnumEntry entries[] = {{"None", 0}, {"ColorTint", 1}};
};

// Makes its widget tappable. A tap is the primary pointer going down and up on the same
// button; the UiSystem then runs the handlers in `onClick`, in order, during its InputPhase
// (before any Update of that frame). A button takes taps through the raycast-target graphics
// (Image, Text) of its object and its descendants; a non-interactable button still blocks
// taps from reaching widgets below it, as a visible disabled button should.
//
// Handlers from content: `onClickTargets[i]` is an object of the same content file,
// `onClickMethods[i]` names a method that one of its components declares in Reflect through
// Reflector::Method, as "Type.Method" or just "Method" (the first component declaring it wins),
// and `onClickArguments[i]` is the argument for a method that takes an int (0 when the list
// is shorter). Awake turns these into `onClick` handlers and logs an error naming the object
// and the field for each one that does not resolve. Code and tests may fill `onClick` directly
// or call AddMethodHandler.
class Button final : public Component {
    COMPONENT_TYPE(Button)
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // null: the Image on this object
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor{1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    std::vector<std::function<void()>> onClick;

    std::vector<Ref<GameObject>> onClickTargets;
    std::vector<std::string> onClickMethods;
    std::vector<int32_t> onClickArguments;

    // Adds a handler that calls the method `method` ("Method" or "Type.Method"; the type must
    // match `target`'s) that `target` declares in its Reflect. Methods taking an int get
    // `argument`. The handler does nothing once `target` is destroyed. False when `target`
    // declares no such method.
    bool AddMethodHandler(Component& target, std::string_view method, int32_t argument = 0);

    // Runs the click handlers now, as a tap does (it does not check `interactable`).
    void Click();

    // The tint of the target graphic for the given state.
    Color StateTint(bool pressed) const;

    void Reflect(Reflector& r) override;
    void Awake() override;  // binds the handlers named by content

private:
    std::function<void()> _contentClick;  // "onClick": {"target": ..., "method": ...} in content
};

}  // namespace engine
