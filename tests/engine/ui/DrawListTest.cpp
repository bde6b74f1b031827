/*
 * Builds small widget trees, ticks the scene and inspects the list of quads and texts the UI
 * system produced for that frame. Changes to widgets show up only after a frame has run, so the
 * tests tick before they read the list. They cover the order of items, what is left out, button
 * tints, reuse from frame to frame and nested canvases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"

namespace {

using engine::UiDrawItem;
using ui_test::UiFixture;

// "Q:<object colour red>" or "T:<text>" per item, to compare orders at a glance.
std::vector<std::string> Describe(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::Text) {
            out.push_back("T:" + item.text.text);
        } else {
            // Adding 0.5 before the cast rounds to the nearest whole number, so a red of 0.3 gives
            // 3 even if the float product falls slightly short.
            out.push_back("Q:" +
                          std::to_string(static_cast<int>(item.quad.color.x * 10.0f + 0.5f)));
        }
    }
    return out;
}

engine::Text& AddText(engine::GameObject& o, std::string text) {
    auto* t = o.AddComponent<engine::Text>();
    t->text = std::move(text);
    return *t;
}

TEST(DrawList, ItemsComeBackToFrontInHierarchyOrder) {
    UiFixture f;
    engine::Image& panel = f.ImageWidget("Panel", {0, 0}, {600, 600});
    panel.color = {0.1f, 1, 1, 1};
    engine::Image& row = f.ImageWidget("Row", {0, 100}, {500, 100}, &panel.gameObject());
    row.color = {0.2f, 1, 1, 1};
    AddText(row.gameObject(), "ON");  // an image and a text on one object: text on top
    engine::Image& knob = f.ImageWidget("Knob", {0, 0}, {50, 50}, &row.gameObject());
    knob.color = {0.3f, 1, 1, 1};
    engine::Image& close = f.ImageWidget("Close", {250, 250}, {80, 80}, &panel.gameObject());
    close.color = {0.4f, 1, 1, 1};
    engine::GameObject& hudCanvas = f.scene.CreateObject("Hud");
    // Created last but sorted below the default order 0, so its bar has to come first in the list.
    hudCanvas.AddComponent<engine::Canvas>()->sortingOrder = -1;
    engine::Image& hud = f.ImageWidget("Bar", {0, 0}, {100, 100}, &hudCanvas);
    hud.color = {0.5f, 1, 1, 1};

    f.scene.Tick(1.0f / 30.0f);
    // Within a canvas the walk is depth first with parents before children: Row's text and its
    // child Knob come before Row's later sibling Close.
    EXPECT_EQ(Describe(f.Ui().DrawList().items),
              (std::vector<std::string>{"Q:5", "Q:1", "Q:2", "T:ON", "Q:3", "Q:4"}));
}

TEST(DrawList, FillSpriteAndInvisibleItems) {
    UiFixture f;
    engine::Sprite sprite;
    engine::Image& bar = f.ImageWidget("LevelFill", {0, 0}, {800, 40});
    bar.sprite = &sprite;
    bar.filled = true;
    bar.fillAmount = 0.3f;
    engine::Image& plain = f.ImageWidget("Plain", {0, 100}, {10, 10});
    plain.fillAmount = 0.3f;  // ignored: not a filled image
    engine::Image& overfull = f.ImageWidget("Overfull", {0, 200}, {10, 10});
    overfull.filled = true;
    // Above the range on purpose: the drawn amount is held to 1.
    overfull.fillAmount = 1.7f;
    // Alpha 0 removes an image from the drawing only; it can still take taps.
    f.ImageWidget("Clear", {0, 300}, {10, 10}).color.w = 0.0f;
    engine::Image& empty = f.ImageWidget("Empty", {0, 400}, {10, 10});
    empty.filled = true;
    empty.fillAmount = 0.0f;
    // This turns off the component alone, while the next line turns off the whole object. Both
    // must drop the image.
    f.ImageWidget("Off", {0, 500}, {10, 10}).SetEnabled(false);
    f.ImageWidget("Hidden", {0, 600}, {10, 10}).gameObject().SetActive(false);
    AddText(f.Widget("Blank", {0, 700}, {10, 10}), "");

    f.scene.Tick(1.0f / 30.0f);
    const auto& items = f.Ui().DrawList().items;
    ASSERT_EQ(items.size(), 3u)
        << "alpha 0, fill 0, disabled, inactive and empty texts are left out";
    // The three left are LevelFill, Plain and Overfull, in the order they were created.
    EXPECT_EQ(items[0].quad.sprite, &sprite);
    EXPECT_FLOAT_EQ(items[0].quad.fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(items[0].quad.size.x, 800.0f) << "the quad keeps its size; fill cuts it";
    EXPECT_FLOAT_EQ(items[1].quad.fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(items[2].quad.fillAmount, 1.0f);
}

TEST(DrawList, ButtonsTintTheirTargetGraphic) {
    UiFixture f;
    int clicks = 0;
    engine::Button& b = f.ButtonWidget("Settings", {0, 0}, {100, 100}, clicks);
    b.GetComponent<engine::Image>()->color = {1.0f, 0.5f, 1.0f, 1.0f};
    // Runs a frame first so that the latest button state is in the list, and returns the colour by
    // value, so later frames can't change a result already taken.
    auto tinted = [&f] {
        f.scene.Tick(1.0f / 30.0f);
        return f.Ui().DrawList().items.at(0).quad.color;
    };
    // An idle button leaves the image's own colour as it is.
    EXPECT_EQ(tinted(), engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    b.interactable = false;
    EXPECT_EQ(tinted(), engine::Color(1.0f, 0.5f, 1.0f, 1.0f) * b.disabledColor);
    b.interactable = true;
    f.Press({0, 0});
    // No tick is needed here, as Press has already run the frame that shows the pressed state.
    EXPECT_EQ(f.Ui().DrawList().items.at(0).quad.color,
              engine::Color(1.0f, 0.5f, 1.0f, 1.0f) * b.pressedColor);
    f.Release({0, 0});
    // With no transition the disabled state must not tint either, though interactable is false
    // again.
    b.transition = engine::ButtonTransition::None;
    b.interactable = false;
    EXPECT_EQ(tinted(), engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
}

TEST(DrawList, ShrinkingAndGrowingKeepsEveryItemCurrent) {
    UiFixture f;
    engine::GameObject& panel = f.Widget("Panel", {0, 0}, {100, 100});
    AddText(f.Widget("A", {0, 0}, {10, 10}, &panel), "a fairly long caption number one");
    AddText(f.Widget("B", {0, 0}, {10, 10}, &panel), "a fairly long caption number two");
    // A child of the canvas and not of the panel, so it stays when the panel is hidden.
    engine::Text& last = AddText(f.Widget("C", {0, 0}, {10, 10}), "third");
    f.scene.Tick(1.0f / 30.0f);
    ASSERT_EQ(f.Ui().DrawList().items.size(), 3u);

    // The list shrinks from three items to one and then grows back. The first slot goes from
    // caption one to "third" and back again, so text left over from an earlier frame would show in
    // the comparison.
    panel.SetActive(false);
    f.scene.Tick(1.0f / 30.0f);
    EXPECT_EQ(Describe(f.Ui().DrawList().items), (std::vector<std::string>{"T:third"}));

    panel.SetActive(true);
    last.text = "3";
    f.scene.Tick(1.0f / 30.0f);
    EXPECT_EQ(Describe(f.Ui().DrawList().items),
              (std::vector<std::string>{"T:a fairly long caption number one",
                                        "T:a fairly long caption number two", "T:3"}));
}

TEST(DrawList, NestedCanvasIsPartOfItsOuterCanvas) {
    UiFixture f;
    engine::GameObject& inner = f.Widget("Inner", {100, 0}, {200, 200});
    inner.AddComponent<engine::Canvas>();
    f.ImageWidget("Dot", {0, 0}, {10, 10}, &inner);
    f.scene.Tick(1.0f / 30.0f);
    const auto& items = f.Ui().DrawList().items;
    ASSERT_EQ(items.size(), 1u) << "drawn once, through the outer canvas";
    // Dot sits at Inner's centre, 100 units right of the middle of the 1080-wide outer canvas: 540
    // + 100 = 640.
    EXPECT_FLOAT_EQ(items[0].quad.center.x, 640.0f);
}

}  // namespace
