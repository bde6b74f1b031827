#include "game/session/GameController.h"

#include <limits>
#include <optional>

#include "engine/content/Reflector.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/AnalyticsController.h"
#include "game/session/Level.h"
#include "game/session/SaveCodec.h"
#include "game/ui/ShortScaleString.h"

namespace game {

GameController* GameController::Instance = nullptr;

namespace {

// Tween capacity for the busiest moments (a level's bricks, coins and interface at once).
constexpr int kTweenCapacity = 500;
constexpr int kTweenSequenceCapacity = 50;
constexpr int kTargetFrameRate = 30;

// The stored flags are inverted: 0 means on (or supported), 1 means off.
int32_t StoredFlag(bool on) {
    return on ? 0 : 1;
}

// Spans reach the analytics service as an int; a clock set years off must not wrap.
int ClampToInt(int64_t value) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

// A sane bound for a saved level index: far past the levels any player reaches, far below
// where the level and group sums could overflow.
constexpr int32_t kMaxSavedLevel = 1'000'000;
constexpr int32_t kMaxSavedSessions = std::numeric_limits<int32_t>::max();

// One more, stopping at the ceiling: a saved count at its limit must not wrap.
int32_t SaturatingIncrement(int32_t value, int32_t ceiling) {
    return value < ceiling ? value + 1 : ceiling;
}

// A stored int outside what the game ever writes is damage (a hand-edited file, a bad
// restore): it is reported, replaced by the default in the store, and never used.
int32_t CheckedStoredInt(engine::SaveStore& store, const char* key, int32_t lowest, int32_t highest,
                         int32_t fallback) {
    const int32_t value = store.GetInt(key, fallback);
    if (value >= lowest && value <= highest)
        return value;
    engine::Log::Warning("GameController: the saved ", key, " ", value, " is outside ", lowest,
                         "..", highest, " (the save is damaged); using ", fallback);
    store.SetInt(key, fallback);
    return fallback;
}

// Content names templates as assets; the controller only ever reads them.
void ReflectTemplate(engine::Reflector& r, std::string_view name, const engine::Template*& field) {
    auto* asset = const_cast<engine::Template*>(field);
    r.Asset(name, asset);
    field = asset;
}

// The vehicle is what a level is played with: a template without a Player at its root would
// load and leave every level unplayable.
void RequirePlayerAtRoot(engine::Reflector& r, std::string_view name,
                         const engine::Template* field) {
    if (r.IsLoading() && field)
        r.Require(field->RootHasComponent(game::Player::kTypeName), name,
                  "the template needs a Player component on its root object");
}

}  // namespace

engine::Transform* GameController::PoolParent() const {
    return _poolParent.Get();
}

game::Player* GameController::Player() const {
    return _player.Get();
}

game::Level* GameController::CurrentLevel() const {
    return _currentLevel.Get();
}

engine::SaveStore& GameController::Store() const {
    return scene().System<engine::Platform>().SaveStore();
}

int64_t GameController::NowUtcTicks() const {
    return scene().System<engine::Platform>().Clock().NowUtcTicks();
}

// ---------------------------------------------------------------- creation

void GameController::Awake() {
    engine::Platform& platform = scene().System<engine::Platform>();
    platform.Haptics().Initialise();
    platform.Haptics().LoadClip(vClip);

    scene().System<engine::Tweens>().SetCapacity(kTweenCapacity, kTweenSequenceCapacity);

    if (engine::Text* version = versionText.Get())
        version->text = "v " + std::string(platform.Application().Version());

    if (Instance != nullptr) {
        // The scene holds one controller; a second one leaves before touching the progress.
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;

    if (resetMode != Constants::DataResetMode::None)
        Store().DeleteAll();

    InitializeData();
}

void GameController::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
    ReleaseLevelTemplate();
}

void GameController::InitializeData() {
    scene().System<engine::Platform>().Application().targetFrameRate = kTargetFrameRate;

    engine::SaveStore& store = Store();
    bool wroteDefault = false;
    auto defaultInt = [&](const char* key, int32_t value) {
        if (store.HasKey(key))
            return false;
        store.SetInt(key, value);
        wroteDefault = true;
        return true;
    };
    auto defaultString = [&](const char* key, std::string_view value) {
        if (store.HasKey(key))
            return;
        store.SetString(key, value);
        wroteDefault = true;
    };
    const engine::Application::Launch& launch =
        scene().System<engine::Platform>().Application().launch;
    _tryingOut = launch.level.has_value();
    const bool fromDebugLevel = resetMode == Constants::DataResetMode::AllButLevel;
    defaultInt(Constants::Level, fromDebugLevel ? debugLevel - 1 : 0);
    if (defaultInt(Constants::Sessions, 0)) {
        if (AnalyticsController* analytics = AnalyticsController::Instance)
            analytics->LogGameLaunched();
    }
    defaultString(Constants::Time, SaveCodec::kTimeNotSet);
    defaultString(Constants::Currency, "0");
    defaultInt(Constants::SoundON, 0);
    defaultInt(Constants::MusicON, gameHasMusic ? 0 : 1);
    defaultInt(Constants::DeviceSupportsVibration, 0);
    defaultInt(Constants::VibrationON, 0);
    if (wroteDefault && !_tryingOut)
        store.Save();

    _level = _tryingOut ? *launch.level
                        : CheckedStoredInt(store, Constants::Level, 0, kMaxSavedLevel, 0);
    const std::string currency = store.GetString(Constants::Currency);
    if (!SaveCodec::ParseCurrency(currency, _currency) || _currency < 0.0) {
        engine::Log::Warning("GameController: the saved ", Constants::Currency, " '", currency,
                             "' is not a number of zero or more; starting from 0");
        _currency = 0.0;
    }
    for (const char* flag : {Constants::DeviceSupportsVibration, Constants::VibrationON,
                             Constants::SoundON, Constants::MusicON}) {
        CheckedStoredInt(store, flag, 0, 1, 0);
    }
    SetCurrencyText();

    if (store.GetInt(Constants::DeviceSupportsVibration) == 0) {
        _vibrationSupported = true;
        _vibrationOn = store.GetInt(Constants::VibrationON) == 0;
    } else {
        _vibrationSupported = false;
        _vibrationOn = false;
    }
    _canVibrate = true;
    _soundOn = store.GetInt(Constants::SoundON) == 0;
    _musicOn = store.GetInt(Constants::MusicON) == 0;

    _sessions = CheckedStoredInt(store, Constants::Sessions, 0, kMaxSavedSessions, 0);
    _sessionStartTime = NowUtcTicks();
    _sessions = SaturatingIncrement(_sessions, kMaxSavedSessions);
    SeedLevelDraw();

    ReportOfflineTime();
    SetSettingsDisplay(true);
    SpawnLevel();
    if (AudioController* audio = AudioController::Instance)
        audio->SetMusic(_musicOn);
}

void GameController::SeedLevelDraw() {
    // Every app start serves its own order of levels after the last: the clock and the
    // session count tell starts apart (even two within one clock tick). A seed fixed on the
    // command line replays one order.
    const std::optional<uint64_t>& fixed =
        scene().System<engine::Platform>().Application().launch.seed;
    constexpr uint64_t kSessionSpread = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio
    _levelDraw.Seed(fixed ? *fixed
                          : static_cast<uint64_t>(NowUtcTicks()) +
                                static_cast<uint64_t>(_sessions) * kSessionSpread);
}

void GameController::ReportOfflineTime() {
    const std::string saved = Store().GetString(Constants::Time);
    if (saved == SaveCodec::kTimeNotSet)
        return;
    _currentDate = NowUtcTicks();
    int64_t savedTicks = 0;
    if (!SaveCodec::ParseTime(saved, savedTicks)) {
        engine::Log::Warning("GameController: the saved ", Constants::Time, " '", saved,
                             "' is not a save time; no offline time is reported");
        return;
    }
    const int seconds = ClampToInt(SaveCodec::WholeSecondsBetween(savedTicks, _currentDate));
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogSessionStart(_sessions, seconds);
}

// ---------------------------------------------------------------- saving

int GameController::NextLevel() const {
    return SaturatingIncrement(_level, kMaxSavedLevel);
}

void GameController::SaveData() {
    SaveProgress();
    const int played = ClampToInt(SaveCodec::WholeSecondsBetween(_sessionStartTime, _currentDate));
    if (AnalyticsController* analytics = AnalyticsController::Instance)
        analytics->LogSessionEnd(_sessions, played);
}

void GameController::SaveProgress() {
    _currentDate = NowUtcTicks();
    if (_tryingOut)
        return;  // the player's own progress stays as it was saved
    engine::SaveStore& store = Store();
    store.SetString(Constants::Currency, SaveCodec::FormatCurrency(_currency));
    store.SetInt(Constants::Sessions, _sessions);
    // A won level counts from the moment it ends, though play moves on only when the end
    // screen is left: a crash or a kill on the end screen must not cost the win.
    store.SetInt(Constants::Level, _levelWon ? NextLevel() : _level);
    store.SetInt(Constants::VibrationON, StoredFlag(_vibrationOn));
    store.SetInt(Constants::SoundON, StoredFlag(_soundOn));
    store.SetInt(Constants::MusicON, StoredFlag(_musicOn));
    store.SetString(Constants::Time, SaveCodec::FormatTime(_currentDate));
    store.Save();  // one atomic write for the whole save
}

void GameController::OnApplicationPause(bool paused) {
    if (paused)
        SaveData();
}

void GameController::OnApplicationQuit() {
    SaveData();
}

void GameController::LoadGame() {
    scene().System<engine::Platform>().Application().RequestSceneLoad(sceneToLoad);
}

void GameController::ReloadGame(bool eraseData) {
    if (eraseData) {
        Store().DeleteAll();
    } else {
        SaveData();
    }
    if (engine::Image* fade = fadeImage.Get())
        fade->gameObject().SetActive(true);
    LoadGame();
}

// ---------------------------------------------------------------- currency

void GameController::AddCurrency() {
    _currency += 1.0;
    if (!_currencyTextAnimating) {
        if (engine::Text* text = currencyText.Get()) {
            _currencyTextAnimating = true;
            engine::TweenColor(scene().System<engine::Tweens>(), *text, Constants::GreenOpaque,
                               0.1f)
                .SetLoops(2, engine::LoopType::Yoyo)
                .OnComplete(*this, &GameController::CurrencyTextFinishedAnimating);
        }
    }
    SetCurrencyText();
}

void GameController::CurrencyTextFinishedAnimating() {
    _currencyTextAnimating = false;
}

void GameController::SetCurrencyText() {
    if (engine::Text* text = currencyText.Get())
        text->text = ShortScaleString::ParseDouble(_currency, 1, 1000, true);
}

// ---------------------------------------------------------------- editor fields

void GameController::Reflect(engine::Reflector& r) {
    // Scene settings.
    r.Value("androidStoreUrl", androidStoreUrl);
    r.Value("iosStoreUrl", iosStoreUrl);
    r.Value("rateLevel", rateLevel);
    r.Value("sceneToLoad", sceneToLoad);
    r.Enum("resetMode", resetMode);
    r.Link("existingLevel", existingLevel);
    r.Value("debugLevel", debugLevel);
    r.Value("totalLevels", totalLevels);
    r.Value("gameHasMusic", gameHasMusic);
    r.Value("currencySymbol", currencySymbol);

    // Head-up display.
    r.Link("versionText", versionText);
    r.Link("currencyText", currencyText);
    r.Link("currencyCounter", currencyCounter);
    r.Link("settingsButton", settingsButton);
    r.Link("restartButton", restartButton);
    r.Link("raceBar", raceBar);
    r.Link("levelFill", levelFill);
    r.Link("tutorial", tutorial);
    r.Link("fadeImage", fadeImage);

    // Level bar.
    r.Link("levelsBarRoot", levelsBarRoot);
    r.Link("levelsBarLevelText", levelsBarLevelText);
    r.Link("levelsBarCurrentLevelIndicator", levelsBarCurrentLevelIndicator);
    r.Links("completedIndicators", completedIndicators);
    r.Asset("levelsBarIndicatorBonusSprite", levelsBarIndicatorBonusSprite);
    r.Asset("levelsBarIndicatorNormalSprite", levelsBarIndicatorNormalSprite);

    // End screen.
    r.Link("overButton", overButton);
    r.Link("emoji", emoji);
    r.Link("winRays", winRays);
    r.Assets("happyEmojis", happyEmojis);
    r.Assets("sadEmojis", sadEmojis);
    r.Asset("thumbsUp", thumbsUp);

    // Settings panel.
    r.Link("settingPanel", settingPanel);
    r.Link("closeSettingsPanelButton", closeSettingsPanelButton);
    r.Link("vibrationButton", vibrationButton);
    r.Link("soundButton", soundButton);
    r.Link("musicButton", musicButton);
    r.Link("vibrationButtonToggle", vibrationButtonToggle);
    r.Link("soundButtonToggle", soundButtonToggle);
    r.Link("musicButtonToggle", musicButtonToggle);
    r.Link("vibrationToggleText", vibrationToggleText);
    r.Link("soundToggleText", soundToggleText);
    r.Link("musicToggleText", musicToggleText);
    r.Link("vibrationNotSupportedText", vibrationNotSupportedText);
    r.Link("musicComingSoonText", musicComingSoonText);

    // Rate-us panel.
    r.Link("rateUsPanel", rateUsPanel);
    r.Links("rateUsStars", rateUsStars);
    r.Link("rateUsButton", rateUsButton);

    // Power-up timers.
    r.Link("fireballTimer", fireballTimer);
    r.Link("speedTimer", speedTimer);

    // Other scene references.
    r.Link("camController", camController);
    r.Value("vClip", vClip);
    r.Asset("fireball", fireball);
    r.Asset("normalBall", normalBall);
    ReflectTemplate(r, "playerPrefab", playerPrefab);
    RequirePlayerAtRoot(r, "playerPrefab", playerPrefab);
    ReflectTemplate(r, "endPrefab", endPrefab);
    r.Link("poolParent", _poolParent);

    // Button handlers content binds to.
    r.Method("SettingsButtonTapped", &GameController::SettingsButtonTapped);
    r.Method("CloseSettingsPanelTapped", &GameController::CloseSettingsPanelTapped);
    r.Method("VibrationButtonTapped", &GameController::VibrationButtonTapped);
    r.Method("SoundButtonTapped", &GameController::SoundButtonTapped);
    r.Method("MusicButtonTapped", &GameController::MusicButtonTapped);
    r.Method("RateStarTapped", &GameController::RateStarTapped);
    r.Method("RateUsButtonTapped", &GameController::RateUsButtonTapped);
    r.Method("OverButtonTapped", &GameController::OverButtonTapped);
    r.Method("RestartLevel", &GameController::RestartLevel);
}

}  // namespace game
