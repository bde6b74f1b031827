/*
 * Starts a GameController on prepared save data and checks what it loads, shows, reports and
 * writes back. Tests put stored values or a haptics device in place before calling Start or
 * StartAgain, because the controller reads them while it is being created. The save store and the
 * clock carry over from Start to StartAgain, so one test can play two app starts in a row and see
 * what the first left for the second. Private state is read through GameTestAccess, and saves are
 * triggered by SaveData, a pause, a quit or a reload. Where the file itself matters, a second
 * SaveStore opened on the same folder reads it back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "SessionTest.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/session/Level.h"
#include "game/session/SaveCodec.h"
#include "game/ui/ShortScaleString.h"

namespace session_test {
namespace {

using ::testing::ElementsAre;

constexpr int64_t kSecond = engine::Clock::kTicksPerSecond;

engine::Text& CurrencyText(const GameController& c) {
    return *c.currencyText.Get();
}

TEST_F(SessionTest, FirstStartWritesEveryAbsentKeyWithItsDefaultToDisk) {
    Start();

    // Read back from the file, as the next start would.
    engine::SaveStore onDisk(game.DataFolder().Path().string());
    struct Row {
        const char* key;
        engine::SaveValue value;
    };
    // SaveValue remembers which type it holds, so the literals are spelled out: an int32_t 0 and
    // the text "0" do not compare equal. CURRENCY is stored as text, the switches and counts as
    // ints.
    const Row rows[] = {
        {"LEVEL", int32_t{0}},
        {"SESSIONS", int32_t{0}},
        {"TIME", std::string("NotSet")},
        {"CURRENCY", std::string("0")},
        {"SOUNDON", int32_t{0}},
        {"MUSICON", int32_t{0}},
        {"DEVICESUPPORTSHAPTIC", int32_t{0}},
        {"VIBRATIONON", int32_t{0}},
    };
    // Together with the loop below this pins the exact set of keys: the size rules out extra ones,
    // the lookups rule out missing ones.
    EXPECT_EQ(onDisk.Values().size(), std::size(rows)) << "no other key, RATEUSAPPEARED included";
    for (const Row& row : rows) {
        auto it = onDisk.Values().find(row.key);
        // Has to stop the test on failure, because the next line dereferences the iterator.
        ASSERT_NE(it, onDisk.Values().end()) << row.key;
        EXPECT_EQ(it->second, row.value) << row.key << ": type and value";
    }
}

TEST_F(SessionTest, CreationRunsTheStartUpSequence) {
    engine::LogCapture log;
    auto haptics = std::make_unique<engine::DesktopHaptics>();
    // Taken before the move below, which hands the device over to the platform; the test keeps
    // only this raw pointer to look at it.
    engine::DesktopHaptics* device = haptics.get();
    game.Platform().SetHaptics(std::move(haptics));

    GameController& controller = Start();

    EXPECT_TRUE(device->IsInitialised());
    EXPECT_THAT(device->LoadedClips(), ElementsAre("Buzz"));
    auto& tweens = game.Scene().System<engine::Tweens>();
    EXPECT_GE(tweens.Capacity(), 500);
    EXPECT_EQ(tweens.SequenceCapacity(), 50);
    EXPECT_EQ(controller.versionText->text,
              "v " + std::string(game.Platform().Application().Version()));
    EXPECT_EQ(GameController::Instance, &controller);
    EXPECT_EQ(game.Platform().Application().targetFrameRate, 30);
    EXPECT_TRUE(GameTestAccess::CanVibrateFlag(controller));

    // Defaults read back: everything on, level index 0, nothing earned, first session.
    EXPECT_EQ(controller.Level(), 0);
    EXPECT_EQ(GameTestAccess::Currency(controller), 0.0);
    EXPECT_EQ(CurrencyText(controller).text, "0");
    EXPECT_TRUE(GameTestAccess::VibrationSupported(controller));
    EXPECT_TRUE(GameTestAccess::VibrationOn(controller));
    // The switches are stored the other way round from their names: the default 0 reads back as
    // on, and 1 means off.
    EXPECT_TRUE(controller.GetSoundOn());
    EXPECT_TRUE(controller.GetMusicOn());
    // The controller counts the running session in memory at creation, while the store still holds
    // 0 at this point; the 1 reaches the store with the next save.
    EXPECT_EQ(GameTestAccess::Sessions(controller), 1);

    // The first level is spawned with its vehicle.
    ASSERT_NE(controller.CurrentLevel(), nullptr);
    EXPECT_EQ(controller.CurrentLevel()->gameObject().Name(), "Level0");
    EXPECT_NE(controller.Player(), nullptr);
    EXPECT_EQ(controller.gameState, GameState::LevelInit);

    // Launched once; no app-start event, since no save time exists yet.
    EXPECT_THAT(DesignEvents(), ElementsAre("Game Launched"));
    // Events number the levels from one with three digits, so index 0 is reported as "Level 001".
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Start), ElementsAre("Level 001"));
}

TEST_F(SessionTest, SecondStartReportsSessionTwoAndTheSecondsSinceTheLastSave) {
    Start();
    game.Clock().AdvanceSeconds(5);
    game.Scene().NotifyApplicationPause(true);
    game.Scene().NotifyApplicationPause(false);  // resuming saves nothing
    const uint64_t savesAfterPause = Store().Generation();

    // The pause saved at 5 s and the restart comes at 105.9 s, so 100.9 s have passed and the
    // event carries 100. Counting from the first start would give 105 instead.
    game.Clock().AdvanceSeconds(100.9);  // whole seconds, truncated
    GameController& second = StartAgain();
    EXPECT_EQ(GameTestAccess::Sessions(second), 2);
    // The exact match also shows that the list holds only the events of this start: "Game
    // Launched" and the pause's event from the first one are no longer in it.
    EXPECT_THAT(DesignEvents(), ElementsAre("Session:2:Started")) << "no second launch event";
    EXPECT_EQ(DesignValue("Session:2:Started"), 100.0f);
    EXPECT_GT(savesAfterPause, 0u);
}

TEST_F(SessionTest, ResetModeAllStartsAfreshAtEveryCreation) {
    Store().SetInt("LEVEL", 7);
    Store().SetInt("SESSIONS", 4);
    Store().SetString("CURRENCY", "30");
    Store().SetString("RATEUSAPPEARED", "true");
    Store().Save();

    SceneOptions options;
    options.resetMode = "All";
    options.debugLevel = 5;  // ignored by this mode
    GameController& first = Start(options);
    EXPECT_EQ(first.Level(), 0);
    EXPECT_EQ(GameTestAccess::Sessions(first), 1);
    EXPECT_EQ(GameTestAccess::Currency(first), 0.0);
    // This key has no default to be written back, so after the reset it is absent, whereas LEVEL
    // or CURRENCY return with their default values.
    EXPECT_FALSE(Store().HasKey("RATEUSAPPEARED"));

    // Earns one coin and quits, which saves it, so the second start has progress to erase.
    first.AddCurrency();
    game.Scene().NotifyApplicationQuit();
    GameController& second = StartAgain(options);
    EXPECT_EQ(GameTestAccess::Sessions(second), 1) << "every start is a first start";
    EXPECT_EQ(GameTestAccess::Currency(second), 0.0);
    EXPECT_THAT(DesignEvents(), ElementsAre("Game Launched"));
}

TEST_F(SessionTest, ResetModeAllButLevelStartsFromTheDebugLevel) {
    Store().SetInt("LEVEL", 2);
    Store().Save();
    SceneOptions options;
    options.resetMode = "AllButLevel";
    // The debug level counts from one: 5 becomes index 4, loads "Level4" and is reported as "Level
    // 005". The stored 2 is overridden. Six levels in total keep index 4 within the regular
    // levels, away from the random ones served after the last.
    options.debugLevel = 5;
    options.totalLevels = 6;
    GameController& controller = Start(options);
    EXPECT_EQ(controller.Level(), 4);
    EXPECT_EQ(controller.GetLevel(), 5);
    EXPECT_EQ(controller.CurrentLevel()->gameObject().Name(), "Level4");
    EXPECT_THAT(Progressions(engine::ProgressionStatus::Start), ElementsAre("Level 005"));
}

TEST_F(SessionTest, AGameWithoutMusicStoresMusicOffByDefault) {
    SceneOptions options;
    options.gameHasMusic = false;
    GameController& controller = Start(options);
    // 1 stands for off, so a game without music differs from the usual default of 0.
    EXPECT_EQ(Store().GetInt("MUSICON"), 1);
    EXPECT_FALSE(controller.GetMusicOn());
    EXPECT_TRUE(controller.GetSoundOn());
}

TEST_F(SessionTest, ADeviceWithoutHapticsHasVibrationOffWhateverWasStored) {
    Store().SetInt("DEVICESUPPORTSHAPTIC", 1);
    // 0 means on, so the store asks for vibration; this test sets up no haptics device, and that
    // wins over the stored wish.
    Store().SetInt("VIBRATIONON", 0);
    GameController& controller = Start();
    EXPECT_FALSE(GameTestAccess::VibrationSupported(controller));
    EXPECT_FALSE(GameTestAccess::VibrationOn(controller));

    // Saving writes the state in force, not the one that was loaded, so the stored 0 turns into 1
    // (off).
    controller.SaveData();
    EXPECT_EQ(Store().GetInt("VIBRATIONON"), 1);
    EXPECT_EQ(Store().GetInt("DEVICESUPPORTSHAPTIC"), 1) << "never written after the default";
}

TEST_F(SessionTest, EveryPauseEndsTheSessionCountingFromTheAppStart) {
    Start();
    // Drops the launch event, so the lists below hold only what the pauses send.
    game.Analytics().Clear();
    game.Clock().AdvanceSeconds(10);
    game.Scene().NotifyApplicationPause(true);
    game.Clock().AdvanceSeconds(15);
    // A second pause with no resume in between still reports. Its duration is 10 + 15 = 25 s since
    // the app start, not the 15 s since the previous pause, and the session number stays 1.
    game.Scene().NotifyApplicationPause(true);

    EXPECT_THAT(DesignEvents(), ElementsAre("Session:1:Played", "Session:1:Played"));
    std::vector<float> durations;
    // An event without a value shows up as -1, which fails the comparison below instead of
    // throwing.
    for (const engine::AnalyticsEvent& e : game.Analytics().Events())
        durations.push_back(e.value.value_or(-1.0f));
    EXPECT_THAT(durations, ElementsAre(10.0f, 25.0f));
    EXPECT_EQ(Store().GetInt("SESSIONS"), 1);
}

TEST_F(SessionTest, SaveDataWritesEveryKeyInOneSave) {
    GameController& controller = Start();
    game.Clock().Set(testing_support::GameFixture::kStartTicks + 42 * kSecond);
    GameTestAccess::SetLevel(controller, 3);
    const uint64_t before = Store().Generation();

    controller.SaveData();
    // The generation goes up by one per save, so a rise of exactly one means that all keys went
    // out together and no save held just some of them.
    EXPECT_EQ(Store().Generation(), before + 1);
    engine::SaveStore onDisk(game.DataFolder().Path().string());
    EXPECT_EQ(onDisk.GetInt("LEVEL"), 3);
    EXPECT_EQ(onDisk.GetInt("SESSIONS"), 1);
    EXPECT_EQ(onDisk.GetString("CURRENCY"), "0");
    EXPECT_EQ(
        onDisk.GetString("TIME"),
        game::SaveCodec::FormatTime(testing_support::GameFixture::kStartTicks + 42 * kSecond));
    // For this clock value the stored text begins with a minus sign, so code that handles the
    // saved time cannot assume digits only.
    EXPECT_EQ(onDisk.GetString("TIME").front(), '-');
}

TEST_F(SessionTest, AddingCurrencyTwiceWithinTheFlashAddsTwoAndFlashesOnce) {
    GameController& controller = Start();
    engine::Text& text = CurrencyText(controller);
    // Has to be read before the first AddCurrency, while the text still has its resting colour.
    const engine::Color normal = text.color;
    auto& tweens = game.Scene().System<engine::Tweens>();

    controller.AddCurrency();
    game.StepFrames(3);  // 0.1 s: the flash is at its greenest
    EXPECT_LT(glm::length(text.color - game::Constants::GreenOpaque), 1e-4f);
    // Comes halfway through the running flash: the amount and the text change at once, but the
    // animation is left to run on.
    controller.AddCurrency();
    EXPECT_EQ(GameTestAccess::Currency(controller), 2.0);
    EXPECT_EQ(text.text, "2");
    EXPECT_TRUE(GameTestAccess::CurrencyTextAnimating(controller));

    // Seven frames of 1/30 s make 0.233 s, just past the 0.2 s of one flash. A flash restarted by
    // the second call at 0.1 s would last until 0.3 s and still tint the text here.
    game.StepFrames(4);
    EXPECT_EQ(text.color, normal) << "one flash: back to the normal colour after 0.2 s";
    EXPECT_FALSE(GameTestAccess::CurrencyTextAnimating(controller));
    EXPECT_EQ(tweens.Kill(text), 0) << "the second call started no flash of its own";
}

TEST_F(SessionTest, LargeCurrencyIsShownShortAndStoredInFull) {
    Store().SetString("CURRENCY", "1500");
    GameController& controller = Start();
    EXPECT_EQ(GameTestAccess::Currency(controller), 1500.0);
    EXPECT_EQ(CurrencyText(controller).text,
              game::ShortScaleString::ParseDouble(1500, 1, 1000, true));
    EXPECT_THAT(CurrencyText(controller).text, ::testing::EndsWith(" K"));
    // The short form is for display only; the save is made from the full amount, so no digits are
    // lost between starts.
    controller.SaveData();
    EXPECT_EQ(Store().GetString("CURRENCY"), "1500");
}

TEST_F(SessionTest, StoredTextsThatDoNotParseFallBackQuietly) {
    // The whole text has to be a number: the leading 12 is not picked out, and the amount falls
    // back to 0.
    Store().SetString("CURRENCY", "12 coins");
    Store().SetString("TIME", "yesterday");
    engine::LogCapture log;
    GameController& controller = Start();
    EXPECT_EQ(GameTestAccess::Currency(controller), 0.0);
    // An unreadable time counts as no earlier save, so there is no span to report, just as on a
    // first start.
    EXPECT_THAT(DesignEvents(), ElementsAre("Game Launched")) << "no app-start event";
    EXPECT_TRUE(log.Contains("'12 coins' is not a number"));
    EXPECT_TRUE(log.Contains("'yesterday' is not a save time"));
}

TEST_F(SessionTest, ASaveWrittenByOneControllerIsReadByTheNext) {
    GameController& first = Start();
    first.AddCurrency();
    first.AddCurrency();
    first.AddCurrency();
    GameTestAccess::SetLevel(first, 6);
    first.SoundButtonTapped();  // sound off
    game.StepSeconds(0.5f);
    ASSERT_FALSE(first.GetSoundOn());
    // Nothing has called SaveData, so it is the quit that writes the coins, the level and the
    // sound switch.
    game.Scene().NotifyApplicationQuit();

    SceneOptions options;
    options.totalLevels = 3;
    GameController& second = StartAgain(options);
    // Index 6 lies beyond the three levels of this scene and is still kept: progress is not cut
    // down to the number of levels.
    EXPECT_EQ(second.Level(), 6);
    EXPECT_EQ(GameTestAccess::Currency(second), 3.0);
    EXPECT_FALSE(second.GetSoundOn());
    EXPECT_TRUE(second.GetMusicOn());
    EXPECT_EQ(GameTestAccess::Sessions(second), 2);
}

TEST_F(SessionTest, ASecondControllerInTheSceneDestroysItself) {
    GameController& first = Start();
    engine::LogCapture log;
    const std::string duplicate = R"({"objects": [{"name": "Game2", "components": [
        {"type": "GameController", "playerPrefab": "templates/TestVehicle"}]}]})";
    auto roots = game.LoadScene(duplicate);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(GameController::Instance, &first);
    // The duplicate is only marked at load and disappears with the next frame. Instance is checked
    // before and after that, because destroying the duplicate must not clear the pointer to the
    // first controller.
    EXPECT_TRUE(roots[0]->IsDestroyPending());
    EXPECT_EQ(GameTestAccess::Sessions(first), 1) << "the duplicate left the progress alone";
    game.StepFrames(1);
    EXPECT_EQ(game.Scene().Find("Game2"), nullptr);
    EXPECT_EQ(GameController::Instance, &first);
}

TEST_F(SessionTest, ReloadingSavesOrErasesThenLoadsTheSceneAgain) {
    GameController& first = Start();
    GameTestAccess::SetLevel(first, 2);
    first.ReloadGame(false);
    EXPECT_TRUE(first.fadeImage->gameObject().ActiveSelf());
    EXPECT_EQ(Store().GetInt("LEVEL"), 2);
    // ReloadGame has only saved and shown the fade image so far; the scene is replaced here. The
    // old controller goes with it, so `first` must not be used afterwards and the new one is
    // fetched from Instance.
    ASSERT_TRUE(game.CarryOutSceneLoad());
    GameController* reloaded = GameController::Instance;
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Level(), 2);
    EXPECT_EQ(GameTestAccess::Sessions(*reloaded), 2) << "a new controller is a new session";
    EXPECT_EQ(game.Scene().Find("Level0"), nullptr) << "the old level went with the old scene";

    // With true the progress is erased instead of saved, so the next controller begins at level 0
    // and counts session 1 again.
    reloaded->ReloadGame(true);
    ASSERT_TRUE(game.CarryOutSceneLoad());
    EXPECT_EQ(GameController::Instance->Level(), 0);
    EXPECT_EQ(GameTestAccess::Sessions(*GameController::Instance), 1);
}

}  // namespace
}  // namespace session_test

namespace session_test {
namespace {

// A stored value the game never writes is damage: reported, replaced by its default in the
// store, never used; counts at their limit stay there instead of wrapping.
TEST_F(SessionTest, StoredIntsOutOfRangeAreDamageAndCountsSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* key;
        int32_t stored;
        int32_t used;  // what the store holds once the controller has started
    };
    // 1'000'001 is the smallest level counted as damage; 1'000'000 is still accepted, as the end
    // of this test shows.
    for (const Case& c : {Case{"LEVEL", kMax, 0}, Case{"LEVEL", -1, 0}, Case{"LEVEL", 1'000'001, 0},
                          Case{"SESSIONS", -5, 0}, Case{"SOUNDON", 7, 0}, Case{"MUSICON", -1, 0}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Store().SetInt(c.key, c.stored);
        Store().Save();
        engine::LogCapture log;
        GameController& controller = StartAgain();
        // Exactly one report per start also depends on the repair: had the previous case's bad
        // value stayed in the store, a case with a different key would report two.
        EXPECT_EQ(log.Count("(the save is damaged)"), 1);
        EXPECT_EQ(Store().GetInt(c.key), c.used);
        EXPECT_GE(controller.Level(), 0);
    }

    // At their limits: the session count and a won level stay put (no overflow to trap on).
    Store().SetInt("SESSIONS", kMax);
    Store().SetInt("LEVEL", 1'000'000);
    Store().Save();
    GameController& controller = StartAgain();
    EXPECT_EQ(GameTestAccess::Sessions(controller), kMax);
    // Winning at the limit returns the same number. One more would be 1'000'001, which the next
    // start would treat as damage and reset to 0. The session count likewise stays at kMax instead
    // of being raised at creation.
    EXPECT_EQ(controller.NextLevel(), 1'000'000);
}

}  // namespace
}  // namespace session_test
