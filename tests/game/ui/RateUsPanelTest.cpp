/*
 * Checks the rating panel: when it opens, what a rating does, and how it locks input. The fixture
 * starts a scene whose rate level is level 2 and replaces the platform's URL opener with one that
 * records the addresses. Tests spawn that level, tap stars and a button, then step the clock past
 * the press and closing animations. A stored key remembers that the panel has appeared, which is
 * why it stays away on later spawns and starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kRateLevel = 2;  // 1-based: the panel opens with level index 1
// Nothing here hands this address to the scene; it has to equal the one the controller was set up
// with.
constexpr const char* kStoreUrl = "https://store.example/bricktrack";

class RateUsPanelTest : public UiTest {
protected:
    void SetUp() override { StartWithUrlOpener(); }

    // Separate from SetUp because a restarted game needs the same steps again: a new controller
    // pointer and a newly registered opener. The recorded addresses are kept across such a
    // restart.
    void StartWithUrlOpener() {
        session_test::SceneOptions options;
        options.rateLevel = kRateLevel;
        controller = &Start(options);
        game.Platform().Application().SetUrlOpener(
            [this](const std::string& url) { openedUrls.push_back(url); });
    }

    void SpawnLevel(int level) {
        GameTestAccess::SetLevel(*controller, level);
        controller->CleanUp();
    }

    bool PanelUp() const { return controller->rateUsPanel->gameObject().ActiveSelf(); }
    std::vector<float> StarAlphas() const {
        std::vector<float> alphas;
        // Rounds to two decimals so that a finished fade compares equal to exactly 1 or 0 in
        // ElementsAre.
        for (const auto& star : controller->rateUsStars)
            alphas.push_back(std::round(star->color.w * 100.0f) / 100.0f);
        return alphas;
    }
    engine::Button& Submit() const {
        return *controller->rateUsButton->GetComponent<engine::Button>();
    }

    GameController* controller = nullptr;
    std::vector<std::string> openedUrls;
};

// Level 3 is spawned before level 2 to show that the level must match exactly; having passed the
// rate level is not enough.
TEST_F(RateUsPanelTest, OpensOnlyWhenTheRateLevelIsSpawned) {
    EXPECT_FALSE(PanelUp()) << "level 1";
    SpawnLevel(2);
    EXPECT_FALSE(PanelUp()) << "level 3";
    EXPECT_TRUE(controller->CanInteract());

    SpawnLevel(1);
    ASSERT_TRUE(PanelUp()) << "level 2";
    EXPECT_FALSE(controller->CanInteract()) << "no steering, no start";
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Near(controller->rateUsPanel->color.w, 0.45f));
    EXPECT_TRUE(
        Near(controller->rateUsPanel->transform().GetChild(0)->LocalScale(), glm::vec3(1.0f)));
}

TEST_F(RateUsPanelTest, AGoodRatingOpensTheStorePageAndThePanelNeverReturns) {
    SpawnLevel(1);
    // Star indexes start at 0, so tapping 3 lights four stars. Index 3 here and 4 further down
    // lead to the store, index 1 does not.
    controller->RateStarTapped(3);
    EXPECT_TRUE(Submit().interactable);
    game.StepSeconds(0.2f);
    EXPECT_THAT(StarAlphas(), ElementsAre(1.0f, 1.0f, 1.0f, 1.0f, 0.0f));

    controller->RateUsButtonTapped();
    EXPECT_EQ(SoundsPlaying(), 1);
    // The two steps enclose the opening at 0.3 s: nothing at 0.25 s, one address at 0.35 s.
    game.StepSeconds(0.25f);
    EXPECT_THAT(openedUrls, IsEmpty());
    game.StepSeconds(0.1f);
    EXPECT_THAT(openedUrls, ElementsAre(kStoreUrl)) << "0.3 s after the submit";
    game.StepSeconds(0.5f);
    EXPECT_FALSE(PanelUp());
    EXPECT_TRUE(controller->CanInteract());
    EXPECT_EQ(Store().GetString("RATEUSAPPEARED"), "true");
    EXPECT_THAT(openedUrls, ElementsAre(kStoreUrl)) << "opened once";

    SpawnLevel(1);
    EXPECT_FALSE(PanelUp()) << "replaying the rate level";
    // The mark is on disk at once: a new start of the app does not ask again either.
    game.Restart();
    // Must run before the next spawn, since controller still refers to the start before the
    // restart.
    StartWithUrlOpener();
    SpawnLevel(1);
    EXPECT_FALSE(PanelUp()) << "after a new start";
}

TEST_F(RateUsPanelTest, ALowRatingOnlyClosesThePanel) {
    SpawnLevel(1);
    controller->RateStarTapped(4);
    // The last tap counts: going from star 4 to star 1 has to fade stars 2 to 4 out again.
    controller->RateStarTapped(1);
    game.StepSeconds(0.2f);
    EXPECT_THAT(StarAlphas(), ElementsAre(1.0f, 1.0f, 0.0f, 0.0f, 0.0f));

    // With the lock on, the submit must leave no trace, neither a sound nor a later closing. The
    // same call after the unlock then works as usual, so the refused press has not used up the
    // panel.
    GameTestAccess::SetButtonAnimating(*controller, true);
    controller->RateUsButtonTapped();  // another press is being animated: ignored
    game.StepSeconds(0.5f);
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(SoundsPlaying(), 0);
    GameTestAccess::SetButtonAnimating(*controller, false);

    controller->RateUsButtonTapped();
    game.StepSeconds(1.0f);
    EXPECT_FALSE(PanelUp());
    EXPECT_THAT(openedUrls, IsEmpty());
    EXPECT_TRUE(Store().HasKey("RATEUSAPPEARED"));
}

// Dismissing counts as having been asked: the key is stored although no rating was submitted, and
// the chosen star must not open the store.
TEST_F(RateUsPanelTest, NotNowClosesThePanelWithoutARatingAndCountsAsShown) {
    SpawnLevel(1);
    controller->RateStarTapped(4);  // a rating chosen but not submitted
    controller->RateUsNotNowTapped();
    EXPECT_EQ(SoundsPlaying(), 1) << "the press feedback";
    controller->RateUsNotNowTapped();  // a second tap of the same press does nothing more
    game.StepSeconds(0.5f);
    EXPECT_FALSE(PanelUp());
    EXPECT_TRUE(controller->CanInteract());
    EXPECT_THAT(openedUrls, IsEmpty());
    EXPECT_EQ(Store().GetString("RATEUSAPPEARED"), "true");

    SpawnLevel(1);
    EXPECT_FALSE(PanelUp()) << "replaying the rate level";
}

TEST_F(RateUsPanelTest, AnEmptyStoreAddressIsPassedOnUnchanged) {
    // Changed after the start, so the test also shows that the address is read from the controller
    // later and not captured at start-up.
    controller->androidStoreUrl.clear();
    SpawnLevel(1);
    controller->RateStarTapped(4);
    controller->RateUsButtonTapped();
    game.StepSeconds(0.4f);
    EXPECT_THAT(openedUrls, ElementsAre(""));
}

TEST_F(RateUsPanelTest, AnOpenSettingsPanelKeepsInputLockedAfterTheRatingCloses) {
    SpawnLevel(1);
    // Switched on directly, without its button, so no press or opening animation interferes.
    // Closing the rating panel must then look at the other panel before it gives input back.
    controller->settingPanel->gameObject().SetActive(true);
    controller->RateStarTapped(0);
    controller->RateUsButtonTapped();
    game.StepSeconds(0.5f);
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(controller->CanInteract());
}

}  // namespace
}  // namespace ui_test
