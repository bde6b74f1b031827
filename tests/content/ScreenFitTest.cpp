#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/session/GameController.h"
#include "support/GameFixture.h"

// The game's interface on the phones it is checked on: portrait phones of two shapes, a large
// portrait screen and a landscape window, two of them with a notch and a gesture bar.
namespace {

using game::GameController;

struct Screen {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
};

constexpr Screen kScreens[] = {
    {"720x1280", 720, 1280, {}},
    {"720x1560 with a notch", 720, 1560, {.top = 90, .bottom = 48}},
    {"1080x1920", 1080, 1920, {}},
    {"1920x1080 with a notch at the left", 1920, 1080, {.left = 132, .bottom = 60}},
};

// A rectangle in screen pixels, y up.
struct Box {
    glm::vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const Box& o) const {
        const float slack = 0.5f;
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
               max.y <= o.max.y + slack;
    }
    float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

std::string Describe(const Box& b) {
    return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ")-(" +
           std::to_string(b.max.x) + ", " + std::to_string(b.max.y) + ")";
}

// The main scene on one screen, with what its interface draws read back in pixels.
class GameOnScreen {
public:
    explicit GameOnScreen(const Screen& screen) : _screen(screen) {
        engine::Input& input = _game.Scene().Input();
        input.screenWidth = screen.width;
        input.screenHeight = screen.height;
        input.safeInsets = screen.insets;
        engine::SceneLoadResult loaded = _game.Loader().LoadScene(_game.Scene(), "scenes/Main");
        EXPECT_TRUE(loaded.Ok()) << loaded.errors.ToString();
    }

    testing_support::GameFixture& Game() { return _game; }
    GameController& Controller() { return *GameController::Instance; }
    const engine::UiDrawList& List() { return _game.Scene().System<engine::UiSystem>().DrawList(); }
    float PixelsPerUnit() { return static_cast<float>(_screen.width) / List().referenceSize.x; }

    Box Pixels(glm::vec2 center, glm::vec2 size) {
        const float ppu = PixelsPerUnit();
        return {(center - size * 0.5f) * ppu, (center + size * 0.5f) * ppu};
    }
    Box Safe() const {
        return {{_screen.insets.left, _screen.insets.bottom},
                {_screen.width - _screen.insets.right, _screen.height - _screen.insets.top}};
    }
    Box Whole() const {
        return {{0.0f, 0.0f},
                {static_cast<float>(_screen.width), static_cast<float>(_screen.height)}};
    }

    // The drawn quad of the only image showing the sprite; fails the test without one.
    Box QuadOf(const engine::Sprite* sprite) {
        const engine::UiQuad* found = nullptr;
        for (const engine::UiDrawItem& item : List().items) {
            if (item.kind == engine::UiDrawItem::Kind::Quad && sprite &&
                item.quad.sprite == sprite) {
                EXPECT_EQ(found, nullptr) << "two quads show " << sprite->name;
                found = &item.quad;
            }
        }
        EXPECT_NE(found, nullptr) << "nothing shows " << (sprite ? sprite->name : "no sprite");
        return found ? Pixels(found->center, found->size) : Box{};
    }
    // The same for the image of a widget below `root`, found by name.
    Box QuadOf(engine::GameObject& root, std::string_view name) {
        for (engine::Transform* child : root.transform().Children()) {
            if (child->gameObject().Name() == name)
                return QuadOf(child->gameObject().GetComponent<engine::Image>()->sprite);
        }
        ADD_FAILURE() << "no widget " << name;
        return {};
    }
    // The box of the drawn text that reads `text`.
    Box TextBox(std::string_view text) {
        for (const engine::UiDrawItem& item : List().items) {
            if (item.kind == engine::UiDrawItem::Kind::Text && item.text.text == text)
                return Pixels(item.text.center, item.text.size);
        }
        ADD_FAILURE() << "no text reads " << text;
        return {};
    }

private:
    const Screen& _screen;
    testing_support::GameFixture _game;
};

// At the start line: the banner is in, the tutorial shows. Everything on screen sits in the
// safe area, the hand stays off its label, and the road keeps most of the screen.
TEST(ScreenFit, TheStartScreenFitsEveryPhone) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GameOnScreen game(screen);
        game.Game().StepSeconds(3.0f);
        ASSERT_EQ(game.Controller().gameState, game::Constants::GameState::WaitingForInput);
        engine::GameObject* tutorial = game.Controller().tutorial.Get();
        ASSERT_TRUE(tutorial && tutorial->ActiveSelf());

        const float shortSide = static_cast<float>(std::min(screen.width, screen.height));
        EXPECT_FLOAT_EQ(game.PixelsPerUnit(), shortSide / 1080.0f);

        float covered = 0.0f;
        for (const engine::UiDrawItem& item : game.List().items) {
            const bool quad = item.kind == engine::UiDrawItem::Kind::Quad;
            const Box box = quad ? game.Pixels(item.quad.center, item.quad.size)
                                 : game.Pixels(item.text.center, item.text.size);
            if (!box.Overlaps(game.Whole()))
                continue;  // parked above the screen until the run starts
            EXPECT_TRUE(box.Inside(game.Safe()))
                << (quad ? "a quad" : "the text '" + item.text.text + "'") << " at "
                << Describe(box) << " leaves the safe area " << Describe(game.Safe());
            if (quad)
                covered += box.Area();
        }
        EXPECT_LT(covered, 0.2f * game.Whole().Area()) << "the interface hides the road";

        const engine::Text* hint = tutorial->GetComponentInChildren<engine::Text>();
        ASSERT_NE(hint, nullptr);
        const Box label = game.TextBox(hint->text);
        const Box hand = game.QuadOf(*tutorial, "Hand");
        EXPECT_FALSE(hand.Overlaps(label))
            << "hand " << Describe(hand) << ", label " << Describe(label);
        EXPECT_FALSE(game.QuadOf(*tutorial, "Arrows").Overlaps(label));
    }
}

// The end screen at its fullest: the face grown to its pop, the button shown. The face, the
// button and the banner keep apart on every screen, the short landscape one included.
TEST(ScreenFit, TheEndScreenKeepsTheFaceTheButtonAndTheBannerApart) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        GameOnScreen game(screen);
        game.Game().StepSeconds(3.0f);
        GameController& controller = game.Controller();
        controller.emoji->transform().SetLocalScale(glm::vec3(1.1f));
        engine::RectTransform& over = *controller.overButton.Get();
        over.gameObject().SetActive(true);
        game.Game().StepFrames(1);

        const Box face = game.QuadOf(controller.emoji->sprite);
        const engine::Text* caption = over.GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(caption, nullptr);
        const Box button = game.TextBox(caption->text);  // the caption fills its button
        const Box banner =
            game.QuadOf(controller.levelsBarRoot->GetComponent<engine::Image>()->sprite);
        EXPECT_FALSE(face.Overlaps(button))
            << "face " << Describe(face) << ", button " << Describe(button);
        EXPECT_FALSE(face.Overlaps(banner))
            << "face " << Describe(face) << ", banner " << Describe(banner);
        EXPECT_TRUE(button.Inside(game.Safe())) << Describe(button);
    }
}

}  // namespace
