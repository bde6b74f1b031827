/*
 * Runs each UI tween shorthand against real widgets in a scene and checks the field it drives
 * halfway through and at the end. A table holds one start function and one read function per
 * shorthand, and a single loop plays every row on widgets of its own. A second test covers text,
 * whose halfway value is only loosely fixed, and stopping a tween through its widget. Time moves
 * only when a test steps the scene, so the values read depend on the number of frames stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiTweens.h"
#include "support/TestScene.h"

namespace {

using engine::Ease;
using engine::Tweens;

// One widget of every kind the shorthands take, on one object.
struct Widgets : ui_test::UiFixture {
    // Members initialise in declaration order after the base has built the canvas, so this must
    // stay above the references taken from it.
    engine::GameObject& object = Widget("Widget", {0, 0}, {100, 100});
    engine::Image& image = *object.AddComponent<engine::Image>();
    engine::Text& text = *object.AddComponent<engine::Text>();
    // Fetched, not added: Widget() has already put a RectTransform on the object.
    engine::RectTransform& rect = *object.GetComponent<engine::RectTransform>();
    engine::TextMesh& mesh = *scene.CreateObject("Label3D").AddComponent<engine::TextMesh>();
    Tweens& tweens = scene.System<Tweens>();
};

// Two steps make 0.1 s, half of the 0.2 s tweens below, and four steps complete them.
constexpr float kDt = 0.05f;

TEST(UiTweens, ShorthandsMoveTheirFieldFromStartToEnd) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; the widgets arrive
        // as an argument, new for each case.
        void (*start)(Widgets&);
        float (*read)(Widgets&);
        float mid, end;
    };
    const Case cases[] = {
        {"image alpha",
         [](Widgets& w) {
             engine::TweenAlpha(w.tweens, w.image, 0.0f, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.image.color.w; }, 0.5f, 0.0f},
        {"image colour",
         [](Widgets& w) {
             // Only the channel that is read heads for 0, so a starting 1 gives 0.5 halfway.
             engine::TweenColor(w.tweens, w.image, {0, 1, 1, 1}, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.image.color.x; }, 0.5f, 0.0f},
        {"fill",
         [](Widgets& w) {
             w.image.fillAmount = 0.0f;
             engine::TweenFill(w.tweens, w.image, 1.0f, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.image.fillAmount; }, 0.5f, 1.0f},
        {"text alpha",
         [](Widgets& w) { engine::TweenAlpha(w.tweens, w.text, 0.0f, 0.2f).SetEase(Ease::Linear); },
         [](Widgets& w) { return w.text.color.w; }, 0.5f, 0.0f},
        {"3D text alpha",
         [](Widgets& w) { engine::TweenAlpha(w.tweens, w.mesh, 0.0f, 0.2f).SetEase(Ease::Linear); },
         [](Widgets& w) { return w.mesh.color.w; }, 0.5f, 0.0f},
        {"3D text colour",
         [](Widgets& w) {
             engine::TweenColor(w.tweens, w.mesh, {1, 0, 1, 1}, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.mesh.color.y; }, 0.5f, 0.0f},
        {"anchored x, as the settings button slides in",
         [](Widgets& w) {
             w.rect.anchoredPosition = {-150, -93};
             // Halfway is -150 + 220 * 0.5 = -40.
             engine::TweenAnchoredX(w.tweens, w.rect, 70.0f, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.rect.anchoredPosition.x; }, -40.0f, 70.0f},
        {"anchored x leaves y alone",
         [](Widgets& w) {
             w.rect.anchoredPosition = {-150, -93};
             // No linear ease needed: y must hold at -93 whatever curve x follows.
             engine::TweenAnchoredX(w.tweens, w.rect, 70.0f, 0.2f);
         },
         [](Widgets& w) { return w.rect.anchoredPosition.y; }, -93.0f, -93.0f},
        {"anchored y",
         [](Widgets& w) {
             engine::TweenAnchoredY(w.tweens, w.rect, 480.0f, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.rect.anchoredPosition.y; }, 240.0f, 480.0f},
        {"anchored position",
         [](Widgets& w) {
             // Reading the sum checks both axes at once: 50 + 100 halfway, 100 + 200 at the end.
             engine::TweenAnchoredPosition(w.tweens, w.rect, {100, 200}, 0.2f)
                 .SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.rect.anchoredPosition.x + w.rect.anchoredPosition.y; }, 150.0f,
         300.0f},
        {"size",
         [](Widgets& w) {
             engine::TweenSizeDelta(w.tweens, w.rect, {300, 100}, 0.2f).SetEase(Ease::Linear);
         },
         [](Widgets& w) { return w.rect.sizeDelta.x; }, 200.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case keeps start values and running tweens from leaking into the next
        // row.
        Widgets w;
        c.start(w);
        testing_support::StepFrames(w.scene, 2, kDt);  // created at time 0: halfway after 0.1 s
        EXPECT_NEAR(c.read(w), c.mid, 1e-3f);
        testing_support::StepFrames(w.scene, 2, kDt);
        EXPECT_FLOAT_EQ(c.read(w), c.end);
    }
}

TEST(UiTweens, TextRevealAndKillByWidget) {
    Widgets w;
    w.text.text = "";
    engine::TweenText(w.tweens, w.text, "CLAIM", 0.2f).SetEase(Ease::Linear);
    engine::TweenText(w.tweens, w.mesh, "x2", 0.2f);
    testing_support::StepFrames(w.scene, 2, kDt);
    // Halfway: part of the end text (how many letters is the tween runtime's business).
    EXPECT_FALSE(w.text.text.empty());
    EXPECT_LT(w.text.text.size(), 5u);
    // Searching back from position 0 can match only there, which makes this a prefix test. An
    // empty string would pass it too, hence the separate check above.
    EXPECT_EQ(std::string("CLAIM").rfind(w.text.text, 0), 0u) << w.text.text;
    testing_support::StepFrames(w.scene, 2, kDt);
    EXPECT_EQ(w.text.text, "CLAIM");
    EXPECT_EQ(w.mesh.text, "x2");

    // At 1 s this tween would still be running after the three frames below, so an alpha of
    // exactly 1 shows that Kill stopped it without jumping to its end value.
    engine::TweenAlpha(w.tweens, w.image, 0.0f, 1.0f);
    EXPECT_EQ(w.tweens.Kill(w.image), 1) << "the widget is the tween's target";
    testing_support::StepFrames(w.scene, 3, kDt);
    EXPECT_FLOAT_EQ(w.image.color.w, 1.0f);
}

}  // namespace
