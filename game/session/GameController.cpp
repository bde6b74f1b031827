/*
 * Runs the game session from start-up to scene reload: it sets up platform services, loads the
 * progress, starts a level and passes interface taps to the panels. Awake claims Instance, adds
 * the interface parts to the same object and only then loads the data those parts show. From there
 * the parts do their own work, while _progress is the shared state behind saving, the currency
 * display and the settings panel. Scene links and settings arrive through Reflect, which also
 * names the handlers that buttons can call.
 */
#include "game/session/GameController.h"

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
#include "game/ui/ButtonFeedback.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/EndScreen.h"
#include "game/ui/LevelBar.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/SettingsPanel.h"

namespace game {

GameController* GameController::Instance = nullptr;

namespace {

// Tween capacity for the busiest moments (a level's bricks, coins and interface at once).
constexpr int kTweenCapacity = 500;
constexpr int kTweenSequenceCapacity = 50;
constexpr int kTargetFrameRate = 30;

// Content names templates as assets; the controller only ever reads them.
void ReflectTemplate(engine::Reflector& r, std::string_view name, const engine::Template*& field) {
    // Asset may replace the pointer it is given, so it works on a local without the const, and the
    // result is copied back to the field.
    auto* asset = const_cast<engine::Template*>(field);
    r.Asset(name, asset);
    field = asset;
}

// The vehicle is what a level is played with: a template without a Player at its root would
// load and leave every level unplayable.
void RequirePlayerAtRoot(engine::Reflector& r, std::string_view name,
                         const engine::Template* field) {
    // An empty field passes; only a template that has been set is checked, and only while loading.
    if (r.IsLoading() && field)
        r.Require(field->RootHasComponent(game::Player::kTypeName), name,
                  "the template needs a Player component on its root object");
}

}  // namespace

// Like the two getters below, this hands out what the reference holds at the moment, which may be
// null, so callers have to check.
engine::Transform* GameController::PoolParent() const {
    return _poolParent.Get();
}

// The return type is qualified because inside this class the plain name Player means this method.
game::Player* GameController::Player() const {
    return _player.Get();
}

game::Level* GameController::CurrentLevel() const {
    return _currentLevel.Get();
}

// Looked up on each call and not cached, so Awake can already use it to erase the save before any
// part exists.
engine::SaveStore& GameController::Store() const {
    return scene().System<engine::Platform>().SaveStore();
}

bool GameController::CanInteract() const {
    // The null tests cover a controller whose parts have not been added. SteeringDrag asks this
    // after it has recorded the pointer's press and release, so an open panel holds back steering
    // and the first-tap start but not the end of a drag.
    if (_buttonFeedback && _buttonFeedback->IsAnimating())
        return false;
    const bool covered = (_endScreen && _endScreen->IsUp()) ||
                         (_settingsPanel && _settingsPanel->IsOpen()) ||
                         (_rateUsPanel && _rateUsPanel->IsOpen());
    return !covered;
}

// ---------------------------------------------------------------- creation

void GameController::Awake() {
    // Everything down to the Instance check also runs for a second controller, so nothing that
    // changes the saved progress may be placed here.
    engine::Platform& platform = scene().System<engine::Platform>();
    platform.Haptics().Initialise();
    platform.Haptics().LoadClip(vClip);

    scene().System<engine::Tweens>().SetCapacity(kTweenCapacity, kTweenSequenceCapacity);

    if (engine::Text* version = versionText.Get())
        version->text = "v " + std::string(platform.Application().Version());

    if (Instance != nullptr) {
        // The scene holds one controller; a second one leaves before touching the progress.
        scene().Destroy(gameObject());
        // Destroy does not leave this function; without the return the second controller would go
        // on to take Instance and load the progress.
        return;
    }
    // Set before the parts and the level are made, because other classes reach the controller
    // through Instance, as SteeringDrag does.
    Instance = this;

    // Has to come before InitializeData, so that the progress is loaded from the store already
    // emptied.
    if (resetMode != Constants::DataResetMode::None)
        Store().DeleteAll();

    AddParts();
    // Uses the currency counter and the settings panel that AddParts creates, so these two calls
    // cannot be swapped.
    InitializeData();
}

void GameController::AddParts() {
    engine::GameObject& self = gameObject();
    // Made first because the end screen, the settings panel and the rate-us panel are each bound
    // to it below; moved further down, it would be dereferenced while still unset.
    _buttonFeedback = self.AddComponent<ButtonFeedback>();
    _buttonFeedback->Bind(*this);
    _currencyCounter = self.AddComponent<CurrencyCounter>();
    _currencyCounter->Bind(*this);
    _levelBar = self.AddComponent<LevelBar>();
    _levelBar->Bind(*this);
    _endScreen = self.AddComponent<EndScreen>();
    _endScreen->Bind(*this, *_buttonFeedback);
    _settingsPanel = self.AddComponent<SettingsPanel>();
    _settingsPanel->Bind(*this, _progress, *_buttonFeedback);
    _rateUsPanel = self.AddComponent<RateUsPanel>();
    _rateUsPanel->Bind(*this, *_buttonFeedback);
}

void GameController::OnDestroy() {
    // When Awake turns a second controller away, its destruction must leave the pointer to the
    // first one alone.
    if (Instance == this)
        Instance = nullptr;
    ReleaseLevelTemplate();
}

void GameController::InitializeData() {
    engine::Platform& platform = scene().System<engine::Platform>();
    platform.Application().targetFrameRate = kTargetFrameRate;
    // The steps below read from _progress: the currency text shows its total and the level draw
    // uses its session count. Loading therefore comes first.
    _progress.Load(
        platform, {.resetMode = resetMode, .debugLevel = debugLevel, .gameHasMusic = gameHasMusic});
    SetCurrencyText();
    SeedLevelDraw();

    _progress.ReportOfflineTime();
    _settingsPanel->SetSettingsDisplay(true);
    SpawnLevel();
    // Sound is optional here: without an AudioController the level still starts and the music
    // setting is simply not applied.
    if (AudioController* audio = AudioController::Instance)
        audio->SetMusic(GetMusicOn());
}

void GameController::SeedLevelDraw() {
    // Every app start serves its own order of levels after the last: the clock and the
    // session count tell starts apart (even two within one clock tick). A seed fixed on the
    // command line replays one order.
    const std::optional<uint64_t>& fixed =
        scene().System<engine::Platform>().Application().launch.seed;
    constexpr uint64_t kSessionSpread = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio
    const int64_t now = scene().System<engine::Platform>().Clock().NowUtcTicks();
    // The test is for presence, not value, so a fixed seed of 0 is honoured too. The arithmetic is
    // unsigned and wraps modulo 2^64, so a large product is well defined. Two starts on the same
    // tick with session counts 4 and 5 get seeds that differ by kSessionSpread.
    _levelDraw.Seed(fixed ? *fixed
                          : static_cast<uint64_t>(now) +
                                static_cast<uint64_t>(_progress.Sessions()) * kSessionSpread);
}

// ---------------------------------------------------------------- saving

void GameController::SaveData() {
    // Reached from pause, from quit and from a reload that keeps the data, so it can run several
    // times in one run of the app.
    _progress.SaveWithSessionEnd();
}

// A phone's system may end a paused app without a quit call, so the progress is saved at the pause
// already. Resuming does nothing.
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
    // The two branches exclude each other: a save after the erase would put the progress held in
    // memory back into the emptied store.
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
    // Each call is worth one unit. The total changes before SetCurrencyText runs, since that reads
    // it back from _progress.
    _progress.AddCurrency(1.0);
    _currencyCounter->Flash();
    SetCurrencyText();
}

void GameController::SetCurrencyText() {
    _currencyCounter->Show(_progress.Currency());
}

// ---------------------------------------------------------------- panel handlers

void GameController::SettingsButtonTapped() {
    // Content binds buttons to this controller by method name, while the panels are only added in
    // Awake, so this and the handlers below pass the tap on. They rely on AddParts having run.
    _settingsPanel->SettingsButtonTapped();
}

void GameController::VibrationButtonTapped() {
    _settingsPanel->VibrationButtonTapped();
}

void GameController::SoundButtonTapped() {
    _settingsPanel->SoundButtonTapped();
}

void GameController::MusicButtonTapped() {
    _settingsPanel->MusicButtonTapped();
}

void GameController::CloseSettingsPanelTapped() {
    _settingsPanel->CloseSettingsPanelTapped();
}

// Meant for calls from code: unlike CloseSettingsPanelTapped, it is not among the methods Reflect
// offers to buttons.
void GameController::CloseSettingsPanel() {
    _settingsPanel->CloseSettingsPanel();
}

void GameController::RateStarTapped(int starIndex) {
    _rateUsPanel->RateStarTapped(starIndex);
}

void GameController::RateUsButtonTapped() {
    _rateUsPanel->RateUsButtonTapped();
}

void GameController::RateUsNotNowTapped() {
    _rateUsPanel->RateUsNotNowTapped();
}

// ---------------------------------------------------------------- editor fields

void GameController::Reflect(engine::Reflector& r) {
    // Scene settings.
    r.Value("androidStoreUrl", androidStoreUrl);
    // The strings are the names content uses for these fields. A C++ member can be renamed freely,
    // as `_poolParent` under "poolParent" shows, but changing a string breaks the match with
    // existing content.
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
    r.Link("rewardText", rewardText);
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
    r.Link("rateUsNotNowButton", rateUsNotNowButton);

    // Power-up timers.
    r.Link("fireballTimer", fireballTimer);
    r.Link("speedTimer", speedTimer);

    // Other scene references.
    r.Link("camController", camController);
    r.Value("vClip", vClip);
    r.Asset("fireball", fireball);
    r.Asset("normalBall", normalBall);
    ReflectTemplate(r, "playerPrefab", playerPrefab);
    // Has to follow the line above, so that the check sees the template just loaded and not the
    // field's earlier value.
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
    r.Method("RateUsNotNowTapped", &GameController::RateUsNotNowTapped);
    r.Method("OverButtonTapped", &GameController::OverButtonTapped);
    r.Method("RestartLevel", &GameController::RestartLevel);
}

}  // namespace game
