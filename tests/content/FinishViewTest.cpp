// The finish as the player sees it, with the game's own content: the bot plays level 0 to its
// end through the real runtime while the test watches the tap meter from the game's camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "PlayBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameFixture.h"

namespace {

// Points spread over the meter's rectangle, in world space.
std::vector<glm::vec3> MeterPoints(const engine::RectTransform& meter) {
    std::vector<glm::vec3> points;
    const glm::vec2 half = 0.5f * meter.sizeDelta;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const glm::vec2 at = half * (glm::vec2(i, j) * (2.0f / kSteps) - 1.0f);
            points.push_back(meter.transform().TransformPoint({at.x, at.y, 0.0f}));
        }
    }
    return points;
}

// While the meter is open it sits whole on the screen, across most of its width and below its
// middle, where the thumb is, on a 9:16 screen and on a tall 9:20 phone; when the coins fly the
// camera slides on over it and never comes near it.
class FinishView : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(FinishView, TheMeterFillsTheLowerHalfAndTheCameraPassesWellClearOfIt) {
    testing_support::GameFixture game;
    game.Scene().Input().screenWidth = GetParam().x;
    game.Scene().Input().screenHeight = GetParam().y;
    engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
    game::GameController* controller = game::GameController::Instance;
    ASSERT_NE(controller, nullptr);
    const engine::Camera& camera = *controller->camController->mainCam();
    const float width = static_cast<float>(game.Scene().Input().screenWidth);
    const float height = static_cast<float>(game.Scene().Input().screenHeight);

    app::PlayBot bot(game.Scene());
    const engine::RectTransform* meter = nullptr;
    bool seenOpen = false;
    bool shotFired = false;
    float nearest = std::numeric_limits<float>::max();
    // Up to the end screen: its button would spawn the next level and take this meter away.
    auto endScreenUp = [&] {
        const engine::RectTransform* over = controller->overButton.Get();
        return over && over->gameObject().ActiveInHierarchy();
    };
    for (int frame = 0; frame < 3000 && !endScreenUp(); ++frame) {
        bot.BeforeFrame();
        game.Scene().Tick(testing_support::GameFixture::kFrame);
        bot.AfterFrame();
        if (!meter) {
            const game::Level* level = controller->CurrentLevel();
            const engine::Transform* end = level ? level->End() : nullptr;
            meter =
                end ? end->gameObject().GetComponentInChildren<engine::RectTransform>() : nullptr;
            ASSERT_NE(meter, nullptr);
        }
        const bool open = meter->transform().LocalScale().x >= 0.0035f;
        if (open && !seenOpen) {
            seenOpen = true;
            float left = width, right = 0.0f, bottom = height, top = 0.0f;
            for (const glm::vec3& p : MeterPoints(*meter)) {
                const glm::vec3 s = camera.WorldToScreenPoint(p);
                ASSERT_GT(s.z, camera.nearClipPlane);
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                bottom = std::min(bottom, s.y);
                top = std::max(top, s.y);
            }
            EXPECT_GE(left, 0.0f);
            EXPECT_LE(right, width);
            EXPECT_GT(right - left, 0.55f * width) << "a meter too small to see at a glance";
            EXPECT_GE(bottom, 0.0f);
            EXPECT_LT(0.5f * (top + bottom), 0.5f * height) << "the meter is not in the lower half";
            EXPECT_LT(top, 0.6f * height);
        }
        // The camera leaves its pivot for the level when the coins are shot.
        shotFired =
            shotFired || camera.transform().Parent() == &controller->CurrentLevel()->transform();
        if (shotFired) {
            for (const glm::vec3& p : MeterPoints(*meter))
                nearest = std::min(nearest, glm::distance(p, camera.transform().Position()));
        }
    }
    ASSERT_TRUE(endScreenUp()) << bot.Report().Line();
    EXPECT_TRUE(seenOpen);
    ASSERT_TRUE(shotFired);
    EXPECT_GT(nearest, 1.5f) << "the camera flies close by the meter, or through it";
}

INSTANTIATE_TEST_SUITE_P(Screens, FinishView,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1200)),
                         [](const auto& info) {
                             return info.index == 0 ? "NineBySixteen" : "NineByTwenty";
                         });

}  // namespace
