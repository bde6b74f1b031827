#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/session/Constants.h"
#include "game/session/Progress.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SaveStore;
class SplineFollower;
class Template;
class Text;
class Transform;
struct Material;
struct Sprite;
}  // namespace engine

namespace game {

class ButtonFeedback;
class CameraController;
class CurrencyCounter;
class EndScreen;
class Level;
class LevelBar;
class Player;
class RateUsPanel;
class SettingsPanel;

// The one controller of the game scene, reached through Instance: the face the rest of the
// game and the scene's buttons see. It holds the scene's settings and widget links, runs the
// level cycle (spawn, wait for the first drag, play, end screen, clean-up, respawn) and hands
// the rest to what it owns:
//   Progress          the progress and settings, and their saving (session/Progress)
//   LevelBar          the banner's entry and result animations (ui/LevelBar)
//   EndScreen         the end-screen button, emoji, rays and reward (ui/EndScreen)
//   SettingsPanel     the settings panel and its toggles (ui/SettingsPanel)
//   RateUsPanel       the one-time rate-us panel (ui/RateUsPanel)
//   ButtonFeedback    every button's press feedback and lock (ui/ButtonFeedback)
//   CurrencyCounter   the head-up currency text, its flash and count-up (ui/CurrencyCounter)
// The interface parts are components it adds to its own object at creation, so their delayed
// calls and tween callbacks end with it.
//
// Its own body is split by concern:
//   GameController.cpp            creation, saving, currency, app pause and quit, the handlers
//   GameControllerSpawning.cpp    level spawning and the level bar slot
//   GameControllerFlow.cpp        state machine, end of run, end screen and its reward, clean-up
class GameController : public engine::Component {
    COMPONENT_TYPE(GameController)
public:
    static GameController* Instance;

    // ---- scene settings
    std::string androidStoreUrl;
    std::string iosStoreUrl;
    int rateLevel = 0;
    std::string sceneToLoad;
    Constants::DataResetMode resetMode = Constants::DataResetMode::None;
    engine::Ref<game::Level> existingLevel;
    int debugLevel = 1;
    int totalLevels = 1;
    bool gameHasMusic = true;
    std::string currencySymbol;

    // ---- head-up display
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::RectTransform> currencyCounter;
    engine::Ref<engine::RectTransform> settingsButton;
    engine::Ref<engine::RectTransform> restartButton;
    engine::Ref<engine::RectTransform> raceBar;
    engine::Ref<engine::Image> levelFill;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::Image> fadeImage;

    // ---- level bar
    engine::Ref<engine::RectTransform> levelsBarRoot;
    engine::Ref<engine::Text> levelsBarLevelText;
    engine::Ref<engine::RectTransform> levelsBarCurrentLevelIndicator;
    std::vector<engine::Ref<engine::RectTransform>> completedIndicators;
    engine::Sprite* levelsBarIndicatorBonusSprite = nullptr;
    engine::Sprite* levelsBarIndicatorNormalSprite = nullptr;

    // ---- end screen
    engine::Ref<engine::RectTransform> overButton;
    engine::Ref<engine::Text> rewardText;  // the reward of a win, over the claim button
    engine::Ref<engine::Image> emoji;
    engine::Ref<engine::Image> winRays;
    std::vector<engine::Sprite*> happyEmojis;
    std::vector<engine::Sprite*> sadEmojis;
    engine::Sprite* thumbsUp = nullptr;

    // ---- settings panel
    engine::Ref<engine::Image> settingPanel;
    engine::Ref<engine::RectTransform> closeSettingsPanelButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> musicButton;
    engine::Ref<engine::Image> vibrationButtonToggle;
    engine::Ref<engine::Image> soundButtonToggle;
    engine::Ref<engine::Image> musicButtonToggle;
    engine::Ref<engine::Text> vibrationToggleText;
    engine::Ref<engine::Text> soundToggleText;
    engine::Ref<engine::Text> musicToggleText;
    engine::Ref<engine::GameObject> vibrationNotSupportedText;
    engine::Ref<engine::GameObject> musicComingSoonText;

    // ---- rate-us panel
    engine::Ref<engine::Image> rateUsPanel;
    std::vector<engine::Ref<engine::Image>> rateUsStars;
    engine::Ref<engine::RectTransform> rateUsButton;
    engine::Ref<engine::RectTransform> rateUsNotNowButton;  // closes the panel without a rating

    // ---- power-up timers
    engine::Ref<engine::Image> fireballTimer;
    engine::Ref<engine::Image> speedTimer;

    // ---- other scene references
    engine::Ref<CameraController> camController;
    std::string vClip;  // the haptic clip's name
    engine::Material* fireball = nullptr;
    engine::Material* normalBall = nullptr;
    const engine::Template* playerPrefab = nullptr;
    const engine::Template* endPrefab = nullptr;

    // ---- run-time state
    Constants::GameState gameState = Constants::GameState::LevelInit;

    // ---- properties
    engine::Transform* PoolParent() const;
    int Level() const { return _progress.Level(); }
    game::Player* Player() const;
    game::Level* CurrentLevel() const;
    // False while a button press is animated or a panel or the end screen covers the game.
    bool CanInteract() const;
    bool GetSoundOn() const { return _progress.Settings().soundOn; }
    bool GetMusicOn() const { return _progress.Settings().musicOn; }

    // ---- progress, currency, app events (GameController.cpp)
    void AddCurrency();
    void SetCurrencyText();
    // The whole progress in one write, with the analytics' session end (pause, quit, reload).
    void SaveData();
    // The whole progress in one write: at the end of every level and inside SaveData.
    void SaveProgress() { _progress.Save(); }
    void LoadGame();
    void ReloadGame(bool eraseData);
    void Vibrate() {}
    void CanVibrate() { _progress.SetCanVibrate(); }
    static bool VibrationSupported() { return true; }

    // ---- spawning (GameControllerSpawning.cpp)
    void SpawnLevel();
    int GetIndex() const;
    // Drops the template of the level spawned last from the asset store.
    void ReleaseLevelTemplate();
    int GetLevel() const { return Level() + 1; }
    int NextLevel() const { return _progress.NextLevel(); }
    bool IsBonusLevel() const;
    bool MaxLevelReached() const { return Level() >= totalLevels; }

    // ---- level flow (GameControllerFlow.cpp)
    void CanStartLevel();
    void FirstTapHappened();
    void SplineFinished(bool victory);
    void OverAnim();
    void BringEndUi();
    void EnableOverButton();
    void DisableOverButton();
    void OverButtonTapped();
    void CleanUp();
    void RestartLevel();
    void ClearStartUI();
    void FadeOut();
    void DisableFadeImage();
    void PlayLevelCompletedSound();
    void PlayLevelFailedSound();

    // ---- panels (handed to SettingsPanel and RateUsPanel)
    void SettingsButtonTapped();
    void VibrationButtonTapped();
    void SoundButtonTapped();
    void MusicButtonTapped();
    void CloseSettingsPanelTapped();
    void CloseSettingsPanel();
    void RateStarTapped(int starIndex);
    void RateUsButtonTapped();
    void RateUsNotNowTapped();

    // ---- hooks
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;

    // start-up
    void AddParts();
    void InitializeData();
    engine::SaveStore& Store() const;  // the platform's
    void SeedLevelDraw();

    // spawning (GameControllerSpawning.cpp)
    const engine::Template* LoadLevelOrFallback(std::string& name);
    void ShowRetryWithoutLevel();

    // the finish's reward (GameControllerFlow.cpp)
    void SetFinishReward();
    void ClaimReward();

    Progress _progress;
    // The interface parts, on this object (see above).
    LevelBar* _levelBar = nullptr;
    EndScreen* _endScreen = nullptr;
    SettingsPanel* _settingsPanel = nullptr;
    RateUsPanel* _rateUsPanel = nullptr;
    ButtonFeedback* _buttonFeedback = nullptr;
    CurrencyCounter* _currencyCounter = nullptr;

    engine::Ref<game::Player> _player;
    engine::Ref<game::Level> _currentLevel;
    engine::Ref<engine::Transform> _poolParent;
    bool _victory = false;
    // The last level resource that spawned: played again when the next one cannot load.
    std::string _lastSpawnedLevel;
    // Draws the levels served after the last one (see SeedLevelDraw).
    engine::Random _levelDraw;
};

}  // namespace game
