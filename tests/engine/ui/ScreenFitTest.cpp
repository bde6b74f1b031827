#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/SafeArea.h"

// How a screen canvas fits phones of every shape: the short side sets the scale, and panels
// marked as the safe area keep clear of the notch and the system bars.
namespace {

using ui_test::UiFixture;

// A corner widget: anchored and pivoted at its parent's top-left corner.
engine::GameObject& TopLeftWidget(UiFixture& f, engine::GameObject& parent, glm::vec2 size) {
    engine::GameObject& o = f.Widget("Corner", {0, 0}, size, &parent);
    auto* rt = o.GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
    o.AddComponent<engine::Image>();
    return o;
}

// A widget stretched over its parent.
engine::GameObject& Stretched(UiFixture& f, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = f.Widget(name, {0, 0}, {0, 0}, parent);
    auto* rt = o.GetComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    return o;
}

// Pixels per list unit of the frame just drawn.
float PixelsPerUnit(UiFixture& f) {
    return static_cast<float>(f.scene.Input().screenWidth) / f.Ui().DrawList().referenceSize.x;
}

TEST(ScreenFit, TheShortSideSetsTheScaleInEitherOrientation) {
    struct Case {
        int width, height;
        float pixelsPerUnit;  // the short side over 1080
    };
    const Case cases[] = {{720, 1280, 720.0f / 1080.0f},
                          {720, 1560, 720.0f / 1080.0f},
                          {1080, 1920, 1.0f},
                          {1920, 1080, 1.0f},
                          {2340, 1080, 1.0f},
                          {1536, 2048, 1536.0f / 1080.0f}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        UiFixture f;
        f.canvas.scaleMode = engine::CanvasScaleMode::ShortSide;
        f.scene.Input().screenWidth = c.width;
        f.scene.Input().screenHeight = c.height;
        TopLeftWidget(f, f.canvasObject, {112, 112});
        f.scene.Tick(1.0f / 30.0f);

        ASSERT_EQ(f.Ui().DrawList().items.size(), 1u) << label;
        const engine::UiQuad& q = f.Ui().DrawList().items[0].quad;
        EXPECT_FLOAT_EQ(PixelsPerUnit(f), c.pixelsPerUnit) << label;
        EXPECT_FLOAT_EQ(q.size.x * PixelsPerUnit(f), 112.0f * c.pixelsPerUnit)
            << label << ": a button is as big under the finger turned either way";
        EXPECT_FLOAT_EQ(f.Ui().DrawList().referenceSize.y, c.height / c.pixelsPerUnit)
            << label << ": the canvas spans the whole screen";
        EXPECT_FLOAT_EQ(q.center.y + q.size.y / 2, f.Ui().DrawList().referenceSize.y)
            << label << ": the corner widget touches the top";
    }

    // Matching the width, a landscape window blows the interface up to its width: the fault
    // the short side mends.
    UiFixture wide;
    wide.scene.Input().screenWidth = 1920;
    wide.scene.Input().screenHeight = 1080;
    TopLeftWidget(wide, wide.canvasObject, {112, 112});
    wide.scene.Tick(1.0f / 30.0f);
    EXPECT_NEAR(PixelsPerUnit(wide), 1920.0f / 1080.0f, 1e-5f);
}

TEST(ScreenFit, SafeAreaPanelsKeepClearOfTheInsetsWhileBackdropsReachTheEdges) {
    struct Case {
        const char* what;
        int width, height;
        engine::ScreenInsets insets;  // pixels
    };
    const Case cases[] = {
        {"portrait, notch and gesture bar", 720, 1560, {.top = 90, .bottom = 48}},
        {"landscape, notch on the left", 1920, 1080, {.left = 132, .bottom = 60}},
        {"no insets", 720, 1280, {}},
    };
    for (const Case& c : cases) {
        UiFixture f;
        f.canvas.scaleMode = engine::CanvasScaleMode::ShortSide;
        f.scene.Input().screenWidth = c.width;
        f.scene.Input().screenHeight = c.height;
        f.scene.Input().safeInsets = c.insets;
        engine::GameObject& backdrop = Stretched(f, "Backdrop", nullptr);
        backdrop.AddComponent<engine::Image>();
        engine::GameObject& hud = Stretched(f, "Hud", nullptr);
        hud.AddComponent<engine::SafeArea>();
        // Its own anchors would put it elsewhere: the safe area wins.
        hud.GetComponent<engine::RectTransform>()->anchoredPosition = {300, 300};
        int clicks = 0;
        engine::Button& corner = f.ButtonWidget("Settings", {0, 0}, {100, 100}, clicks, &hud);
        auto* rt = corner.gameObject().GetComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
        f.scene.Tick(1.0f / 30.0f);

        const auto& items = f.Ui().DrawList().items;
        ASSERT_EQ(items.size(), 2u) << c.what;
        const float ppu = PixelsPerUnit(f);
        const engine::UiQuad& back = items[0].quad;
        EXPECT_FLOAT_EQ(back.size.x * ppu, static_cast<float>(c.width)) << c.what;
        EXPECT_FLOAT_EQ(back.size.y * ppu, static_cast<float>(c.height)) << c.what;

        const engine::UiQuad& button = items[1].quad;
        const glm::vec2 topLeftPixels = (button.center + glm::vec2(-50, 50)) * ppu;
        EXPECT_NEAR(topLeftPixels.x, c.insets.left, 1e-3f) << c.what;
        EXPECT_NEAR(topLeftPixels.y, c.height - c.insets.top, 1e-3f) << c.what;

        // Taps find the button where it is drawn.
        const glm::vec2 inside = topLeftPixels + glm::vec2(10.0f, -10.0f);
        f.scene.Input().Press(inside);
        f.scene.Tick(1.0f / 30.0f);
        f.scene.Input().Release();
        f.scene.Tick(1.0f / 30.0f);
        EXPECT_EQ(clicks, 1) << c.what;
    }
}

TEST(ScreenFit, SafeAreaOnlyPlacesTheCanvasesOwnChildrenAndNeverTurnsNegative) {
    UiFixture f;
    f.scene.Input().safeInsets = {.left = 400, .top = 700, .right = 400, .bottom = 700};
    engine::GameObject& outer = Stretched(f, "Outer", nullptr);
    engine::GameObject& nested = f.Widget("Nested", {0, 0}, {200, 100}, &outer);
    nested.AddComponent<engine::SafeArea>();
    nested.AddComponent<engine::Image>();
    engine::GameObject& squeezed = Stretched(f, "Squeezed", nullptr);
    squeezed.AddComponent<engine::SafeArea>();
    Stretched(f, "Fill", &squeezed).AddComponent<engine::Image>();
    f.scene.Tick(1.0f / 30.0f);

    // The 540 x 960 screen is 1080 x 1920 units: insets of 800 units at each side and 1400 at
    // the top and the bottom cross.
    const auto& items = f.Ui().DrawList().items;
    ASSERT_EQ(items.size(), 1u) << "the squeezed fill has no area and is left out";
    EXPECT_FLOAT_EQ(items[0].quad.size.x, 200.0f) << "deeper down it is laid out as usual";
    EXPECT_FLOAT_EQ(items[0].quad.size.y, 100.0f);

    f.scene.Input().safeInsets = {.left = 270, .right = 270};
    f.scene.Tick(1.0f / 30.0f);
    EXPECT_EQ(f.Ui().DrawList().items.size(), 1u) << "insets that just meet leave no area";
}

}  // namespace
