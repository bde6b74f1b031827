/*
 * Checks where rectangles end up, first through the bare placement functions and then through
 * whole frames read back from the draw list. PlaceRect turns anchors, pivot, position and size
 * into a size and a pivot point in the parent's units, with y pointing up. The later tests add
 * what a tree contributes: parent scale and rotation, the fit of the canvas to the screen, and
 * canvases placed in the world.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::PlaceRect;
using engine::UiRect;
using ui_test::UiFixture;

// The size is the span between the anchors plus sizeDelta, so a negative sizeDelta on a stretched
// axis is a margin: 1080 - 40 = 1040 leaves 20 on each side. With equal anchors the span is 0 and
// sizeDelta is the size itself.
struct PlaceCase {
    const char* what;
    // anchoredPosition runs from the anchor point to the pivot. In the middle-half case the
    // anchors span x from 250 to 750 and the pivot is at the left, so the left edge is 250 + 10 =
    // 260.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect parent;
    UiRect expected;  // in the parent's units
};

constexpr UiRect kScreen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};

TEST(RectLayout, AnchorsPivotsAndSizesPlaceTheRectangle) {
    const PlaceCase cases[] = {
        {"fixed size at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         kScreen,
         {{440, 910}, {640, 1010}}},
        {"top-left corner, pivot at its own top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         kScreen,
         {{20, 1840}, {120, 1890}}},
        {"stretched with a 20-unit margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         kScreen,
         {{20, 20}, {1060, 1900}}},
        {"bottom bar stretched across, raised by 20",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 20},
         {0, 150},
         kScreen,
         {{0, 20}, {1080, 170}}},
        {"parent centred on its pivot, top-right anchor",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {20, 20},
         {{-100, -50}, {100, 50}},
         {{80, 30}, {100, 50}}},
        {"middle half stretched, pivot on the left edge",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0.5f},
         {10, 0},
         {0, 80},
         {{0, 0}, {1000, 1000}},
         {{260, 460}, {760, 540}}},
        {"anchored x off screen, as the hidden settings button",
         {0, 1},
         {0, 1},
         {0.5f, 0.5f},
         {-150, -93},
         {120, 120},
         kScreen,
         {{-210, 1767}, {-90, 1887}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RectPlacement place =
            PlaceRect(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta, c.parent);
        // This rectangle is relative to the pivot, so the pivot's position is added to compare it
        // in the parent's units. In the top-left case it runs from (0, -50) to (100, 0), and with
        // the pivot at (20, 1890) that becomes (20, 1840) to (120, 1890).
        UiRect local = engine::RectAroundPivot(place.size, c.pivot);
        EXPECT_FLOAT_EQ(local.min.x + place.pivotPosition.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(local.min.y + place.pivotPosition.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(local.max.x + place.pivotPosition.x, c.expected.max.x);
        EXPECT_FLOAT_EQ(local.max.y + place.pivotPosition.y, c.expected.max.y);
    }
}

// The drawn quad of the one image in the fixture's draw list.
const engine::UiQuad& OnlyQuad(UiFixture& f) {
    // Runs a frame, so changes made just before the call are included. The returned reference
    // points into the draw list and should be read before the next tick.
    f.scene.Tick(1.0f / 30.0f);
    const auto& items = f.Ui().DrawList().items;
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(items.size(), 1u);
    return items.front().quad;
}

TEST(RectLayout, ChildrenFollowTheirParentsScaleAndRotation) {
    UiFixture f;
    // A panel at the centre, turned a quarter to the left and shown at half size.
    engine::GameObject& panel = f.Widget("Panel", {0, 0}, {400, 200});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    // A child 100 units right of the panel's centre, in the panel's own units.
    auto& child = f.ImageWidget("Child", {100, 0}, {40, 20}, &panel);
    (void)child;
    const engine::UiQuad& q = OnlyQuad(f);
    // Right in the panel is up on screen after the turn, at half the distance.
    EXPECT_NEAR(q.center.x, 540.0f, 1e-3f);
    // 100 units at half scale are 50, added to the canvas centre at (540, 960).
    EXPECT_NEAR(q.center.y, 960.0f + 50.0f, 1e-3f);
    // The size is measured along the quad's own axes, so 40 x 20 is halved but not swapped by the
    // turn, which is reported separately as the rotation.
    EXPECT_NEAR(q.size.x, 20.0f, 1e-3f);
    EXPECT_NEAR(q.size.y, 10.0f, 1e-3f);
    EXPECT_NEAR(q.rotationDegrees, 90.0f, 1e-3f);
}

TEST(RectLayout, ScaleTurnsAboutThePivot) {
    UiFixture f;
    // Bottom-left pivot at (100, 100) from the screen's bottom left: growing keeps that corner.
    engine::GameObject& o = f.Widget("Corner", {0, 0}, {200, 100});
    auto* rt = o.GetComponent<engine::RectTransform>();
    // Both anchors sit on the parent's bottom-left corner, so anchoredPosition counts from there.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {100, 100};
    o.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    o.AddComponent<engine::Image>();
    const engine::UiQuad& q = OnlyQuad(f);
    // Doubled, the widget is 400 x 200 and still starts at (100, 100), so its centre is half of
    // that further on, at (300, 200).
    EXPECT_FLOAT_EQ(q.center.x, 100.0f + 200.0f);
    EXPECT_FLOAT_EQ(q.center.y, 100.0f + 100.0f);
    EXPECT_FLOAT_EQ(q.size.x, 400.0f);
}

TEST(RectLayout, ScreenCanvasKeepsTheScreensAspect) {
    UiFixture f;
    // The fit is worked out from these when the frame runs, so they are set before OnlyQuad ticks.
    f.scene.Input().screenWidth = 540;
    f.scene.Input().screenHeight = 1200;  // a 9:20 phone
    engine::GameObject& top = f.Widget("TopBar", {0, 0}, {100, 100});
    auto* rt = top.GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    top.AddComponent<engine::Image>();

    const engine::UiQuad& q = OnlyQuad(f);
    EXPECT_FLOAT_EQ(f.Ui().DrawList().referenceSize.x, 1080.0f);
    // Matching the width gives 540 / 1080 = 0.5 pixels per unit, so 1200 pixels of height are 2400
    // units.
    EXPECT_FLOAT_EQ(f.Ui().DrawList().referenceSize.y, 2400.0f);
    EXPECT_FLOAT_EQ(q.center.y, 2400.0f - 50.0f) << "anchored to the real top of the screen";

    f.canvas.matchWidthOrHeight = 1.0f;  // match the height: the canvas is 1920 tall, wider
    const engine::UiQuad& h = OnlyQuad(f);
    EXPECT_FLOAT_EQ(f.Ui().DrawList().referenceSize.y, 1920.0f);
    // Matching the height gives 1200 / 1920 = 0.625 pixels per unit, so the width is 540 / 0.625 =
    // 864 units and the bar's centre is at half of that.
    EXPECT_FLOAT_EQ(f.Ui().DrawList().referenceSize.x, 864.0f);
    EXPECT_FLOAT_EQ(h.center.x, 432.0f);
}

TEST(RectLayout, WorldCanvasItemsAreInCanvasUnitsAroundItsPivot) {
    engine::Scene scene;
    engine::GameObject& end = scene.CreateObject("End");
    // The canvas hangs under a moved object, so its matrix has to include the parent's transform
    // and not just its own scale.
    end.transform().SetPosition({12.0f, 1.0f, 3.0f});
    engine::GameObject& meter = scene.CreateObject("Meter", &end.transform());
    auto* rt = meter.AddComponent<engine::RectTransform>();
    // A world canvas takes its size from its own rectangle and not from the screen; the fill
    // inside it is then 800 - 100 by 400 - 100.
    rt->sizeDelta = {800, 400};
    meter.transform().SetLocalScale(glm::vec3(0.0035f));
    meter.AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    engine::GameObject& fill = scene.CreateObject("Fill", &meter.transform());
    auto* fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {-100, -100};
    fill.AddComponent<engine::Image>();
    scene.Tick(1.0f / 30.0f);

    const engine::UiDrawList& list = scene.System<engine::UiSystem>().DrawList();
    EXPECT_TRUE(list.items.empty()) << "world canvases stay off the screen list";
    ASSERT_EQ(list.worldCanvases.size(), 1u);
    const engine::UiWorldCanvas& wc = list.worldCanvases[0];
    ASSERT_EQ(wc.itemCount, 1u);
    // World items of all canvases share one array, and each canvas names its part by firstItem and
    // itemCount.
    const engine::UiQuad& q = list.worldItems[wc.firstItem].quad;
    EXPECT_FLOAT_EQ(q.center.x, 0.0f);
    EXPECT_FLOAT_EQ(q.size.x, 700.0f);
    EXPECT_FLOAT_EQ(q.size.y, 300.0f);
    // The middle of the fill's right edge is half of 700 from the centre. Scaled by 0.0035 that is
    // 1.225 world units, so it lands at x = 13.225.
    glm::vec4 rightEdge = wc.canvasToWorld * glm::vec4(350.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(rightEdge.x, 12.0f + 350.0f * 0.0035f, 1e-5f);
    EXPECT_NEAR(rightEdge.y, 1.0f, 1e-5f);
}

}  // namespace
