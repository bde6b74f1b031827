#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/TestScene.h"

namespace {

using engine::Ease;
using engine::Scene;
using engine::Tweens;
using testing_support::StepFrames;

// A label as the UI module would wrap it: the text and every text it was given.
struct Label {
    std::string text;
    std::vector<std::string> shown;
};

std::vector<std::string> Reveal(std::string start, std::string end, float duration, float dt,
                                int frames) {
    Scene scene;
    Label label{std::move(start), {}};
    scene.System<Tweens>()
        .Text(
            scene.CreateObject("Label"), [&label] { return label.text; },
            [&label](const std::string& s) {
                label.text = s;
                label.shown.push_back(s);
            },
            std::move(end), duration)
        .SetEase(Ease::Linear);
    StepFrames(scene, frames, dt);
    return label.shown;
}

TEST(TextTween, TheEndTextReplacesTheStartOneCharacterAtATime) {
    EXPECT_EQ(Reveal("abcd", "WXYZ", 1.0f, 0.25f, 6),
              (std::vector<std::string>{"Wbcd", "WXcd", "WXYd", "WXYZ"}));
    EXPECT_EQ(Reveal("", "Go!", 0.3f, 0.1f, 5), (std::vector<std::string>{"G", "Go", "Go!"}));
    // A shorter end text keeps the rest of the start until the end, then is exactly itself.
    EXPECT_EQ(Reveal("Level 12", "Win", 0.3f, 0.1f, 5),
              (std::vector<std::string>{"Wevel 12", "Wivel 12", "Win"}));
    // With more frames than characters, each character still appears once, in order.
    EXPECT_EQ(Reveal("", "ab", 1.0f, 0.1f, 12), (std::vector<std::string>{"", "a", "ab"}));
}

TEST(TextTween, ToTheEmptyTextEndsEmpty) {
    EXPECT_EQ(Reveal("+250", "", 0.01f, 1.0f / 30.0f, 3), (std::vector<std::string>{""}));
    EXPECT_EQ(Reveal("+250", "", 1.0f, 0.25f, 5), (std::vector<std::string>{"+250", ""}))
        << "the start shows until the end, and is set only when it changes";
}

TEST(TextTween, CountsCharactersNotBytes) {
    EXPECT_EQ(Reveal("----", "Zoé!", 1.0f, 0.25f, 4),
              (std::vector<std::string>{"Z---", "Zo--", "Zoé-", "Zoé!"}));
}

}  // namespace
