/*
 * Binds button clicks to methods found by name and checks the calls, the logged errors and what
 * happens once the target is gone. Controller publishes its methods through Reflect, NamedButton
 * fills a button's handler lists as loaded content would, and a tap then runs whatever was bound.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/content/Reflector.h"
#include "engine/core/Log.h"

namespace {

using ui_test::UiFixture;

// Stands in for the game controller: declares two button handlers in its Reflect.
class Controller : public engine::Component {
    COMPONENT_TYPE(Controller)
public:
    int opened = 0;
    std::vector<int> stars;
    void OpenSettings() { ++opened; }
    void StarTapped(int index) { stars.push_back(index); }
    // The strings here are what the handler names are matched against. One method takes no
    // argument and the other an int, so both handler shapes are covered.
    void Reflect(engine::Reflector& r) override {
        r.Method("OpenSettings", &Controller::OpenSettings);
        r.Method("StarTapped", &Controller::StarTapped);
    }
};

struct BindingFixture : UiFixture {
    // Members are initialised in order: the base's scene first, then this object, then the
    // component added to it.
    engine::GameObject& controllerObject = scene.CreateObject("GameController");
    Controller& controller = *controllerObject.AddComponent<Controller>();

    // A button whose handlers are named as content names them; Awake binds them.
    engine::Button& NamedButton(std::vector<std::string> methods,
                                std::vector<int32_t> arguments = {}) {
        // Holds back Awake until the fields below are filled; otherwise the button would bind
        // empty lists.
        scene.BeginConstruction();
        engine::GameObject& o = Widget("Button", {0, 0}, {100, 100});
        o.AddComponent<engine::Image>();
        auto* b = o.AddComponent<engine::Button>();
        // Must come before methods is moved from, since its size is needed here.
        b->onClickTargets.assign(methods.size(), engine::Ref<engine::GameObject>(controllerObject));
        b->onClickMethods = std::move(methods);
        b->onClickArguments = std::move(arguments);
        scene.EndConstruction();
        return *b;
    }
};

TEST(ButtonBinding, ContentNamedMethodsRunOnTap) {
    BindingFixture f;
    // The lists match by index, so OpenSettings is paired with the 0 and ignores it, and the class
    // prefix is optional.
    f.NamedButton({"Controller.OpenSettings", "StarTapped", "Controller.StarTapped"}, {0, 3, 4});
    f.Tap({0, 0});
    EXPECT_EQ(f.controller.opened, 1);
    EXPECT_EQ(f.controller.stars, (std::vector<int>{3, 4}));
}

TEST(ButtonBinding, UnknownMethodsAreErrorsNamingTheButtonAndField) {
    BindingFixture f;
    // Has to exist before the button does, because binding logs its errors inside NamedButton.
    engine::LogCapture log;
    f.NamedButton({"Controller.Missing", "Player.OpenSettings", "OpenSettings"});
    ASSERT_EQ(log.Count("Button on 'Canvas/Button'"), 2) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("onClickMethods[0] \"Controller.Missing\""));
    EXPECT_TRUE(log.Contains("onClickMethods[1] \"Player.OpenSettings\""));
    f.Tap({0, 0});
    EXPECT_EQ(f.controller.opened, 1) << "the one good handler is bound";
}

TEST(ButtonBinding, HandlerOfADestroyedTargetDoesNothing) {
    BindingFixture f;
    engine::Button& b = f.NamedButton({});
    ASSERT_TRUE(b.AddMethodHandler(f.controller, "OpenSettings"));
    EXPECT_FALSE(b.AddMethodHandler(f.controller, "Nope"));
    f.scene.Destroy(f.controllerObject);
    f.Tap({0, 0});  // must not touch the freed controller (ASan would tell)
    // The handler stays in the list after its target dies, and the failed "Nope" added none, which
    // leaves one.
    EXPECT_EQ(b.onClick.size(), 1u);
}

}  // namespace
