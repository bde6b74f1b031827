/*
 * Checks what the analytics bridge sends to the analytics service, what it echoes to the log, and
 * how it brings up the social SDK. Most tests load a small scene holding one AnalyticsController,
 * which does its start-up work on creation and publishes itself through the static Instance. A
 * test that needs a particular social SDK therefore installs it on the platform before LoadBridge,
 * keeping a raw pointer to look at it afterwards. Events are read back from the fixture's
 * analytics record and echo lines from a LogCapture.
 */
#include "game/session/AnalyticsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DefaultSocialSdk.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using engine::AnalyticsEvent;
using engine::ProgressionStatus;
using Kind = AnalyticsEvent::Kind;

constexpr const char* kBridgeScene = R"({"objects": [
    {"name": "Analytics", "components": [{"type": "AnalyticsController", "debugEvents": true}]}
]})";

// A social SDK whose initialisation ends without success, or that was set up before the game.
class ScriptedSocialSdk final : public engine::SocialSdk {
public:
    explicit ScriptedSocialSdk(bool initialisedBefore, bool initSucceeds)
        : _initialized(initialisedBefore), _initSucceeds(initSucceeds) {}

    bool IsInitialized() const override { return _initialized; }
    // Reports back before returning, so _initialized has to be set first: the callback carries no
    // result, and the bridge can learn of success or failure only by asking the SDK.
    void Init(InitCallback onInitialised, VisibilityCallback onVisibilityChanged) override {
        ++initCalls;
        _initialized = _initSucceeds;
        visibility = std::move(onVisibilityChanged);
        onInitialised();
    }
    void ActivateApp() override { ++activations; }
    void EnableAutoLogAppEvents() override { autoLog = true; }

    int initCalls = 0;
    int activations = 0;
    bool autoLog = false;
    // Holds the bridge's handler, though no test here calls it; the visibility test uses
    // DefaultSocialSdk instead.
    VisibilityCallback visibility;

private:
    bool _initialized;
    bool _initSucceeds;
};

class AnalyticsControllerTest : public ::testing::Test {
protected:
    // Creation triggers the initialisation, so the social SDK must be in place before this call.
    // The returned reference is the one in Instance, which after a second load is still the first
    // bridge.
    AnalyticsController& LoadBridge() {
        auto roots = game.LoadScene(kBridgeScene);
        EXPECT_EQ(roots.size(), 1u);
        auto* bridge = AnalyticsController::Instance;
        EXPECT_NE(bridge, nullptr);
        return *bridge;
    }

    testing_support::GameFixture game;
};

TEST_F(AnalyticsControllerTest, EventsCarryTheirNamesValuesAndEchoLines) {
    AnalyticsController& bridge = LoadBridge();
    // Creation has already recorded an initialise event; without the clear the exact comparison
    // with the expected list would fail.
    game.Analytics().Clear();
    engine::LogCapture log;

    bridge.LogGameLaunched();
    bridge.LogLevelStart(1);
    bridge.LogLevelComplete(100);
    bridge.LogLevelFail(1234);
    bridge.LogLevelStart(7);
    bridge.LogSessionStart(2, 3600);
    bridge.LogSessionEnd(3, 95);

    // Level numbers are padded to three digits in event names (7 gives "Level 007") but not in the
    // echo lines ("Level Start 7"). Session events put the session number in the name and the
    // seconds in the value, so LogSessionStart(2, 3600) is "Session:2:Started" with 3600, while
    // its echo runs them together as "2:Started3600".
    const std::vector<AnalyticsEvent> expected = {
        {Kind::Design, "Game Launched", std::nullopt, {}},
        {Kind::Progression, "Level 001", std::nullopt, ProgressionStatus::Start},
        {Kind::Progression, "Level 100", std::nullopt, ProgressionStatus::Complete},
        {Kind::Progression, "Level 1234", std::nullopt, ProgressionStatus::Fail},
        {Kind::Progression, "Level 007", std::nullopt, ProgressionStatus::Start},
        {Kind::Design, "Session:2:Started", 3600.0f, {}},
        {Kind::Design, "Session:3:Played", 95.0f, {}},
    };
    EXPECT_EQ(game.Analytics().Events(), expected);
    EXPECT_THAT(log.Lines(),
                ::testing::ElementsAre("Game Launched", "Level Start 1", "Level Complete 100",
                                       "Level Fail 1234", "Level Start 7",
                                       "Session start 2:Started3600", "Session end 3:Played95"));
}

TEST_F(AnalyticsControllerTest, WithoutDebugEventsNothingIsEchoed) {
    AnalyticsController& bridge = LoadBridge();
    bridge.debugEvents = false;
    // Starts after the load, so lines logged during creation do not count.
    engine::LogCapture log;
    bridge.LogSessionEnd(1, 5);
    bridge.LogLevelFail(2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(game.Analytics().Events().back().name, "Level 002");
}

TEST(AnalyticsControllerNames, ProgressionNamesHaveAtLeastThreeDigits) {
    // The padding counts digits and leaves out the sign, so -5 becomes "-005". The last row is the
    // smallest int, whose magnitude does not fit in an int; it is written as a subtraction because
    // 2147483648 is no int literal either.
    const std::pair<int, const char*> cases[] = {
        {0, "Level 000"},
        {9, "Level 009"},
        {10, "Level 010"},
        {999, "Level 999"},
        {15001, "Level 15001"},
        {-5, "Level -005"},
        {-2147483647 - 1, "Level -2147483648"},
    };
    for (const auto& [level, name] : cases)
        EXPECT_EQ(AnalyticsController::ProgressionName(level), name) << level;
}

TEST_F(AnalyticsControllerTest, CreationInitialisesBothServicesAndSurvivesSceneLoads) {
    auto sdk = std::make_unique<engine::DefaultSocialSdk>();
    // Taken before the move, since the platform owns the SDK from then on. The pointer stays
    // usable as long as the platform keeps that SDK.
    engine::DefaultSocialSdk* social = sdk.get();
    game.Platform().SetSocial(std::move(sdk));

    AnalyticsController& first = LoadBridge();
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->ActivationCount(), 1) << "activated once its initialisation ended";
    EXPECT_TRUE(social->AutoLogAppEventsEnabled());
    ASSERT_FALSE(game.Analytics().Events().empty());
    EXPECT_EQ(game.Analytics().Events().front().kind, Kind::Initialise);

    // The scene file is loaded again: the first bridge stays and keeps Instance, the new one
    // only reports the activation of an SDK that is already up.
    game.Scene().UnloadSceneObjects();
    EXPECT_EQ(AnalyticsController::Instance, &first);
    game.LoadScene(kBridgeScene);
    EXPECT_EQ(AnalyticsController::Instance, &first);
    // One activation from the first bridge after its initialisation, plus one from the second
    // bridge, which found the SDK already initialised.
    EXPECT_EQ(social->ActivationCount(), 2);
}

TEST_F(AnalyticsControllerTest, AFailedSocialInitialisationIsLoggedAndEventsStillGo) {
    auto sdk = std::make_unique<ScriptedSocialSdk>(false, false);
    ScriptedSocialSdk* social = sdk.get();
    game.Platform().SetSocial(std::move(sdk));
    // Opened before the load because the failure is logged while the bridge is being created.
    engine::LogCapture log;

    AnalyticsController& bridge = LoadBridge();
    EXPECT_EQ(social->initCalls, 1);
    EXPECT_EQ(social->activations, 0);
    EXPECT_FALSE(social->autoLog);
    EXPECT_TRUE(log.Contains("Failed to initialize the social SDK"));
    bridge.LogGameLaunched();
    EXPECT_EQ(game.Analytics().Events().back().name, "Game Launched");
}

TEST_F(AnalyticsControllerTest, AnSdkSetUpBeforeTheGameIsOnlyToldOfTheActivation) {
    auto sdk = std::make_unique<ScriptedSocialSdk>(true, true);
    ScriptedSocialSdk* social = sdk.get();
    game.Platform().SetSocial(std::move(sdk));
    LoadBridge();
    // Init is skipped altogether when IsInitialized is already true, and so is the automatic event
    // logging that follows a successful initialisation.
    EXPECT_EQ(social->initCalls, 0);
    EXPECT_EQ(social->activations, 1);
    EXPECT_FALSE(social->autoLog);
}

TEST_F(AnalyticsControllerTest, TheSdkHidingTheGameFreezesGameTime) {
    auto sdk = std::make_unique<engine::DefaultSocialSdk>();
    engine::DefaultSocialSdk* social = sdk.get();
    game.Platform().SetSocial(std::move(sdk));
    LoadBridge();

    // Hiding sets the time scale to 0 at once, with no frame in between. Three frames are then
    // stepped to show that the clock does not advance; showing the game again restores the scale
    // to 1.
    social->SetGameShown(false);
    EXPECT_EQ(game.Scene().Time().timeScale, 0.0f);
    game.StepFrames(3);
    EXPECT_EQ(game.Scene().Time().time, 0.0) << "game time stands still while hidden";
    social->SetGameShown(true);
    EXPECT_EQ(game.Scene().Time().timeScale, 1.0f);
}

TEST_F(AnalyticsControllerTest, DestroyingTheBridgeClearsInstance) {
    LoadBridge();
    // Unloading the scene's objects leaves the bridge alive, as tested above, so a full restart is
    // used to destroy it. Instance must then be null and not point at a dead object.
    game.Restart();
    EXPECT_EQ(AnalyticsController::Instance, nullptr);
}

}  // namespace
}  // namespace game
