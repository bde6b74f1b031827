/*
 * Sends pointer input at chosen points and checks which widget is hit and which button clicks. The
 * hit goes to the top-most raycast target in drawing order, and the button is then looked up from
 * that object through its parents. A click needs a press and a later release that both resolve to
 * the same clickable button. Points are offsets from the canvas centre with y pointing up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using ui_test::UiFixture;

// Two overlapping buttons: "Back" first, "Front" drawn over it (the later sibling).
struct OverlapFixture : UiFixture {
    // The counters are declared before the buttons so that they are already initialised when
    // ButtonWidget takes them.
    int backClicks = 0;
    int frontClicks = 0;
    engine::Button& back = ButtonWidget("Back", {0, 0}, {300, 300}, backClicks);
    engine::Button& front = ButtonWidget("Front", {100, 0}, {300, 300}, frontClicks);
    // Back covers x from -150 to 150 and Front from -50 to 250, so x = 50 lies in both and x =
    // -120 in Back alone.
    const glm::vec2 overlap{50, 0};
    const glm::vec2 backOnly{-120, 0};
};

TEST(HitTest, TheTopMostRaycastTargetDecides) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*setUp)(OverlapFixture&);
        int backClicks, frontClicks;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](OverlapFixture&) {}, 0, 1},
        {"an inactive button is skipped",
         [](OverlapFixture& f) { f.front.gameObject().SetActive(false); }, 1, 0},
        {"a disabled button component leaves its image shielding the one below",
         [](OverlapFixture& f) { f.front.SetEnabled(false); }, 0, 0},
        {"an image that is no raycast target lets taps through",
         [](OverlapFixture& f) { f.front.GetComponent<engine::Image>()->raycastTarget = false; }, 1,
         0},
        {"a non-interactable button shields the one below and does not click",
         [](OverlapFixture& f) { f.front.interactable = false; }, 0, 0},
        {"a child draws over its parent",
         [](OverlapFixture& f) { f.front.transform().SetParent(&f.back.transform(), false); }, 0,
         1},
        {"a deeper child of an earlier sibling stays below the later sibling",
         [](OverlapFixture& f) {
             // Back is centred on the canvas, so the icon's local position is the tapped point
             // itself. It is one level deeper than Front but is still drawn before it.
             f.ImageWidget("Icon", f.overlap, {40, 40}, &f.back.gameObject());
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, because setUp changes the widgets and the click counts must
        // start at 0.
        OverlapFixture f;
        c.setUp(f);
        f.Tap(f.overlap);
        EXPECT_EQ(f.backClicks, c.backClicks);
        EXPECT_EQ(f.frontClicks, c.frontClicks);
    }
}

TEST(HitTest, ChildrenDrawOverTheirParentAndTapsReachTheNearestButtonAbove) {
    OverlapFixture f;
    // An icon inside the back button, poking out from under the front one.
    f.ImageWidget("Icon", {-100, 0}, {40, 40}, &f.back.gameObject());
    ASSERT_NE(f.HitAt({-100, 0}).object, nullptr);
    // The icon spans x from -120 to -80, clear of Front's left edge at -50. The hit names the icon
    // as the object, while the button comes from its parent.
    EXPECT_EQ(f.HitAt({-100, 0}).object->Name(), "Icon");
    EXPECT_EQ(f.HitAt({-100, 0}).button, &f.back);
    f.Tap({-100, 0});
    EXPECT_EQ(f.backClicks, 1);

    // A full-screen shield over everything (the fade image of a button press) takes the tap.
    engine::Image& shield = f.ImageWidget("Fade", {0, 0}, {1080, 1920});
    shield.color = {0.2f, 0.2f, 0.2f, 0.0f};  // invisible, still a raycast target
    EXPECT_EQ(f.HitAt(f.backOnly).object, &shield.gameObject());
    // The shield has no button on itself or above it, so the tap ends there and doesn't fall
    // through to Back.
    EXPECT_EQ(f.HitAt(f.backOnly).button, nullptr);
    f.Tap(f.backOnly);
    EXPECT_EQ(f.backClicks, 1);
}

TEST(HitTest, HigherSortingOrderCanvasesAreHitFirst) {
    OverlapFixture f;
    engine::GameObject& popup = f.scene.CreateObject("Popup");
    popup.AddComponent<engine::Canvas>()->sortingOrder = -1;
    int popupClicks = 0;
    // Centred and 200 wide, it reaches x = 100 and so covers the overlap point at x = 50 as well.
    f.ButtonWidget("Ok", {0, 0}, {200, 200}, popupClicks, &popup);
    f.Tap(f.overlap);
    EXPECT_EQ(popupClicks, 0) << "sorting order -1 is below the default 0";
    EXPECT_EQ(f.frontClicks, 1);
    // The new order has to count for the next tap, without the canvas being rebuilt.
    popup.GetComponent<engine::Canvas>()->sortingOrder = 5;
    f.Tap(f.overlap);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(f.frontClicks, 1);
}

TEST(HitTest, TurnedAndVanishedWidgetsAreHitWhereTheyAreDrawn) {
    UiFixture f;
    int clicks = 0;
    engine::Button& bar = f.ButtonWidget("Bar", {0, 0}, {400, 50}, clicks);
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now 50 wide and 400 tall
    EXPECT_EQ(f.HitAt({0, 150}).button, &bar);
    // After the quarter turn the bar reaches only 25 units to each side, so x = 150 misses, though
    // it would hit the unturned bar.
    EXPECT_EQ(f.HitAt({150, 0}).button, nullptr);

    bar.transform().SetLocalEulerAngles({0, 0, 0});
    bar.transform().SetLocalScale({0, 0, 0});  // a hidden timer bar
    // A scale of 0 leaves no area, so even the widget's own centre is not a hit.
    EXPECT_EQ(f.HitAt({0, 0}).object, nullptr);
}

TEST(Tap, ClicksOnceWhenDownAndUpLandOnTheSameButton) {
    OverlapFixture f;
    f.Press(f.backOnly);
    EXPECT_EQ(f.backClicks, 0) << "going down is not a tap";
    EXPECT_TRUE(f.Ui().IsPointerOverUi());
    EXPECT_EQ(f.Ui().PressedButton(), &f.back);
    // Holding the pointer down over further frames must neither click nor lose the pressed button.
    f.scene.Tick(1.0f / 30.0f);  // held
    EXPECT_EQ(f.backClicks, 0);
    f.Release(f.backOnly);
    EXPECT_EQ(f.backClicks, 1);
    f.scene.Tick(1.0f / 30.0f);
    EXPECT_EQ(f.backClicks, 1) << "exactly one click per tap";

    // Down on one button, up on another: no click on either.
    f.Press(f.backOnly);
    f.Release({300, 0});
    EXPECT_EQ(f.backClicks, 1);
    EXPECT_EQ(f.frontClicks, 0);

    // Down and up within one frame still counts.
    f.scene.Input().Press(UiFixture::Pixels(f.backOnly));
    // No frame runs between press and release, so the input has to keep both until the tick below
    // reads them.
    f.scene.Input().Release();
    f.scene.Tick(1.0f / 30.0f);
    EXPECT_EQ(f.backClicks, 2);

    // Away from every widget the pointer is not over the UI.
    f.Press({0, 800});
    EXPECT_FALSE(f.Ui().IsPointerOverUi());
    f.Release({0, 800});
}

TEST(Tap, ButtonThatStopsBeingClickableBeforeTheReleaseDoesNotClick) {
    OverlapFixture f;
    f.Press(f.backOnly);
    // The press has already picked this button, so the state must be checked again at the release.
    // The second half does the same with an inactive object.
    f.back.interactable = false;  // the end-screen button during its pop
    f.Release(f.backOnly);
    EXPECT_EQ(f.backClicks, 0);
    f.back.interactable = true;
    f.Press(f.backOnly);
    f.back.gameObject().SetActive(false);
    f.Release(f.backOnly);
    EXPECT_EQ(f.backClicks, 0);
}

TEST(Tap, HandlersMayDestroyTheirOwnButton) {
    UiFixture f;
    int clicks = 0;
    engine::Button& b = f.ButtonWidget("Once", {0, 0}, {200, 200}, clicks);
    // Added behind the counting handler, so the button is destroyed while its own handler list is
    // being run. After the tap b must not be used again; clicks lives outside the button and can
    // still be read.
    b.onClick.push_back([&b] { b.scene().Destroy(b.gameObject()); });
    f.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.scene.Find("Once"), nullptr);
    f.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
