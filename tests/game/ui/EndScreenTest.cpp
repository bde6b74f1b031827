// The end screen's reward: a won level pays the finish coins times the tap meter's
// multiplier, shown over the claim button, saved at once and counted into the head-up counter
// on the claim; a loss pays nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiTest.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/session/FinishReward.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/ShortScaleString.h"

namespace ui_test {
namespace {

using GameState = game::Constants::GameState;

TEST(FinishReward, CoinsTimesTheMultiplierToTheNearestWholeCoin) {
    struct Case {
        int coins;
        float multiplier;
        double reward;
    };
    const Case cases[] = {
        {3, 1.1f, 3.0},    // the least a win pays: three coins, an untouched meter
        {5, 1.1f, 6.0},    // 5.5: halves round up, though 1.1f is a hair above 1.1
        {5, 3.6f, 18.0},   // 17.99999 in float: still 18
        {12, 3.1f, 37.0},  // 37.2
        {0, 2.0f, 0.0},    // no coins, nothing to pay
        {4, 0.0f, 0.0},    // the meter never closed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::FinishReward::For(c.coins, c.multiplier), c.reward)
            << c.coins << " x " << c.multiplier;
    }
}

class EndScreenTest : public UiTest {
protected:
    void SetUp() override {
        controller = &Start();
        OverButton().GetComponent<engine::Button>()->AddMethodHandler(*controller,
                                                                      "OverButtonTapped");
    }

    // Plays the level to its end screen: the finish shot these coins with this multiplier.
    void FinishRun(bool victory, int coins, float multiplier) {
        controller->CanStartLevel();
        controller->FirstTapHappened();
        game::Player& player = *controller->Player();
        GameTestAccess::CoinsCollected(player) = coins;
        GameTestAccess::SetMultiplier(player, multiplier);
        controller->SplineFinished(victory);
        if (victory)
            controller->OverAnim();               // the finish has settled
        game.StepSeconds(victory ? 1.0f : 2.8f);  // the result animation and the button's pop
        ASSERT_TRUE(OverButton().GetComponent<engine::Button>()->interactable);
    }
    void TapOverButton() { OverButton().GetComponent<engine::Button>()->Click(); }

    engine::RectTransform& OverButton() const { return *controller->overButton.Get(); }
    engine::Text& Reward() const { return *controller->rewardText.Get(); }
    const std::string& Counter() const { return controller->currencyText->text; }
    // The currency as a fresh read of the save file finds it.
    std::string CurrencyOnDisk() {
        const std::string folder =
            std::filesystem::path(game.Platform().SaveStore().FilePath()).parent_path().string();
        return engine::SaveStore(folder).GetString("CURRENCY");
    }

    GameController* controller = nullptr;
};

TEST_F(EndScreenTest, AWinShowsTheRewardSavesItAtOnceAndTheClaimCountsItUp) {
    FinishRun(true, 12, 3.1f);
    EXPECT_TRUE(Reward().gameObject().ActiveSelf());
    EXPECT_EQ(Reward().text, "+37");
    EXPECT_EQ(CurrencyOnDisk(), "37") << "a kill on the end screen does not cost it";
    EXPECT_EQ(Counter(), "0") << "counted only on the claim";

    TapOverButton();
    EXPECT_EQ(GameTestAccess::Currency(*controller), 37.0);
    EXPECT_EQ(CurrencyOnDisk(), "37");
    EXPECT_TRUE(GameTestAccess::CurrencyTextAnimating(*controller)) << "the counter flashes";
    game.StepSeconds(game::CurrencyCounter::kCountUpSeconds / 2.0f);
    const int halfway = std::stoi(Counter());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 37);
    game.StepSeconds(game::CurrencyCounter::kCountUpSeconds / 2.0f + 0.05f);
    EXPECT_EQ(Counter(), "37");
    EXPECT_FALSE(Reward().gameObject().ActiveSelf()) << "the next level has spawned";
    EXPECT_EQ(controller->Level(), 1);
}

TEST_F(EndScreenTest, TheCountUpEndsInUnderASecondWhateverTheAmount) {
    double total = 0.0;
    for (int coins : {3, 400'000}) {
        SCOPED_TRACE(coins);
        FinishRun(true, coins, 3.6f);
        total += game::FinishReward::For(coins, 3.6f);
        TapOverButton();
        game.StepSeconds(0.95f);
        EXPECT_EQ(GameTestAccess::Currency(*controller), total);
        EXPECT_EQ(Counter(), game::ShortScaleString::ParseDouble(total, 1, 1000, true));
        EXPECT_FALSE(GameTestAccess::CurrencyTextAnimating(*controller));
    }
}

TEST_F(EndScreenTest, ALossPaysNothing) {
    FinishRun(false, 12, 3.1f);
    EXPECT_FALSE(Reward().gameObject().ActiveSelf());
    TapOverButton();
    game.StepSeconds(1.0f);
    EXPECT_EQ(GameTestAccess::Currency(*controller), 0.0);
    EXPECT_EQ(CurrencyOnDisk(), "0");
    EXPECT_EQ(Counter(), "0");
    EXPECT_EQ(controller->Level(), 0) << "the same level again";
}

TEST_F(EndScreenTest, AnUnclaimedRewardIsThePlayersAllTheSame) {
    FinishRun(true, 12, 3.1f);
    controller->RestartLevel();  // the end screen left without its claim
    EXPECT_EQ(GameTestAccess::Currency(*controller), 37.0);
    EXPECT_EQ(Counter(), "37");

    FinishRun(true, 5, 1.1f);
    GameController& next = StartAgain();  // killed on the end screen
    EXPECT_EQ(GameTestAccess::Currency(next), 43.0);
    EXPECT_EQ(next.currencyText->text, "43");
}

}  // namespace
}  // namespace ui_test
