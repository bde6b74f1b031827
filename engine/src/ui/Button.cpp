/*
 * Binds a button's click to component methods named in content, and runs them in order. Reflect
 * reads three parallel lists (targets, methods, arguments); Awake pairs them by index and, through
 * AddMethodHandler, turns each pair into a closure in onClick, which Click then runs. These
 * closures hold a Ref to their component and resolve it at each click, so one whose component is
 * gone does nothing.
 */
#include "engine/ui/Button.h"

#include <string>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/content/MethodFinder.h"

namespace engine {
namespace {

// "Canvas/Panel/Close", for error lines.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        path = t->gameObject().Name() + "/" + path;
    }
    return path;
}

// "GameController.Open" -> {"GameController", "Open"}; "Open" -> {"", "Open"}.
std::pair<std::string_view, std::string_view> SplitMethod(std::string_view qualified) {
    // Splits at the last dot, so a prefix may contain dots itself: "A.B.Open" gives {"A.B",
    // "Open"}.
    size_t dot = qualified.rfind('.');
    if (dot == std::string_view::npos)
        return {{}, qualified};
    return {qualified.substr(0, dot), qualified.substr(dot + 1)};
}

}  // namespace

bool Button::AddMethodHandler(Component& target, std::string_view method, int32_t argument) {
    auto [type, name] = SplitMethod(method);
    // Without a prefix any component that declares the method will do; with one, its type name
    // must match exactly.
    if (!type.empty() && type != target.TypeName())
        return false;
    // The component's own Reflect serves as the lookup: the finder is passed in as the reflector
    // and picks out the handler called `name`.
    MethodFinder lookup(name);
    target.Reflect(lookup);
    if (!lookup.Found())
        return false;
    Ref<Component> ref(target);
    // The form without a parameter wins when present, and `argument` is then ignored.
    if (lookup.plain) {
        onClick.push_back([ref, call = std::move(lookup.plain)] {
            if (Component* c = ref.Get())
                call(*c);
        });
    } else {
        onClick.push_back([ref, call = std::move(lookup.withInt), argument] {
            if (Component* c = ref.Get())
                call(*c, argument);
        });
    }
    return true;
}

void Button::Click() {
    // By index and by copy: a handler may add handlers to this very list.
    size_t count = onClick.size();
    // Handlers added during this click wait for the next one. The second bound ends the loop early
    // if a handler shrinks the list.
    for (size_t i = 0; i < count && i < onClick.size(); ++i) {
        std::function<void()> handler = onClick[i];
        if (handler)
            handler();
    }
}

Color Button::StateTint(bool pressed) const {
    if (!interactable)
        return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Button::Reflect(Reflector& r) {
    r.Value("interactable", interactable);
    r.Link("targetGraphic", targetGraphic);
    r.Enum("transition", transition);
    r.Value("normalColor", normalColor);
    r.Value("pressedColor", pressedColor);
    r.Value("disabledColor", disabledColor);
    r.Links("onClickTargets", onClickTargets);
    r.Value("onClickMethods", onClickMethods);
    r.Value("onClickArguments", onClickArguments);
    // Links are resolved after the whole file is read, so the target list cannot be counted
    // here; Awake reports a method without a target.
    r.Require(onClickArguments.size() <= onClickMethods.size(), "onClickArguments",
              "has more entries than onClickMethods");
    r.Handler("onClick", _contentClick);
}

void Button::Awake() {
    // Pushed before the listed methods, so it runs ahead of them.
    if (_contentClick) onClick.push_back(_contentClick);
    for (size_t i = 0; i < onClickMethods.size(); ++i) {
        const std::string& method = onClickMethods[i];
        GameObject* target = i < onClickTargets.size() ? onClickTargets[i].Get() : nullptr;
        if (!target) {
            Log::Error("Button on '", PathOf(gameObject()), "': onClickTargets[", i,
                       "] is missing, so \"", method, "\" cannot be bound");
            continue;
        }
        // Arguments may be fewer than methods: with two methods and one argument, the second
        // method gets 0.
        int32_t argument = i < onClickArguments.size() ? onClickArguments[i] : 0;
        bool bound = false;
        for (const auto& component : target->Components()) {
            if (AddMethodHandler(*component, method, argument)) {
                bound = true;
                // The first component to accept wins, so an entry adds at most one handler.
                break;
            }
        }
        if (!bound) {
            Log::Error("Button on '", PathOf(gameObject()), "': onClickMethods[", i, "] \"", method,
                       "\" is not a method any component of '", PathOf(*target),
                       "' declares in Reflect");
        }
    }
}

}  // namespace engine
