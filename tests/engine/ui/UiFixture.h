#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

// A scene with one screen canvas on the default 540 x 960 pixel screen, which is the
// 1080 x 1920 reference at half a pixel per unit.
struct UiFixture {
    engine::Scene scene;
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    engine::Canvas& canvas = *canvasObject.AddComponent<engine::Canvas>();

    engine::UiSystem& Ui() { return scene.System<engine::UiSystem>(); }

    // A fixed-size widget anchored at its parent's centre, `center` away from it.
    engine::GameObject& Widget(const std::string& name, glm::vec2 center, glm::vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o =
            scene.CreateObject(name, &(parent ? *parent : canvasObject).transform());
        auto* rt = o.AddComponent<engine::RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }

    engine::Image& ImageWidget(const std::string& name, glm::vec2 center, glm::vec2 size,
                               engine::GameObject* parent = nullptr) {
        return *Widget(name, center, size, parent).AddComponent<engine::Image>();
    }

    // A button with an image and a click counter.
    engine::Button& ButtonWidget(const std::string& name, glm::vec2 center, glm::vec2 size,
                                 int& clicks, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Widget(name, center, size, parent);
        o.AddComponent<engine::Image>();
        auto* b = o.AddComponent<engine::Button>();
        b->onClick.push_back([&clicks] { ++clicks; });
        return *b;
    }

    // Reference units (from the canvas centre) to screen pixels.
    static glm::vec2 Pixels(glm::vec2 fromCenter) {
        return (fromCenter + glm::vec2(540.0f, 960.0f)) * 0.5f;
    }

    void Press(glm::vec2 fromCenter) {
        scene.Input().Press(Pixels(fromCenter));
        scene.Tick(1.0f / 30.0f);
    }
    void Release(glm::vec2 fromCenter) {
        scene.Input().MoveTo(Pixels(fromCenter));
        scene.Input().Release();
        scene.Tick(1.0f / 30.0f);
    }
    void Tap(glm::vec2 fromCenter) {
        Press(fromCenter);
        Release(fromCenter);
    }
    // The object hit at a point given from the canvas centre.
    engine::UiHit HitAt(glm::vec2 fromCenter) { return Ui().Raycast(Pixels(fromCenter)); }
};

}  // namespace ui_test
