#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/session/Constants.h"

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

class CameraController;
class Level;
class Player;

// The one controller of the game scene: progress (level index, currency, sessions, settings),
// the level cycle (spawn, wait for the first drag, play, end screen, clean-up, respawn), the
// banner, the panels and the button feedback. Reached through Instance.
//
// Its body is split by concern:
//   GameController.cpp            creation, saving, currency, app pause and quit
//   GameControllerSpawning.cpp    level spawning and the level bar slot
//   GameControllerFlow.cpp        state machine, end of run, end screen, clean-up
//   ui/GameControllerBanner.cpp   the level bar's entry, win and loss animations
//   ui/GameControllerPanels.cpp   settings panel, rate-us panel, button feedback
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
    int Level() const { return _level; }
    game::Player* Player() const;
    game::Level* CurrentLevel() const;
    bool CanInteract() const { return !_buttonAnimating && !_canvasOn; }
    bool GetSoundOn() const { return _soundOn; }
    bool GetMusicOn() const { return _musicOn; }

    // ---- progress, currency, app events (GameController.cpp)
    void AddCurrency();
    void SetCurrencyText();
    // The whole progress in one write, with the analytics' session end (pause, quit, reload).
    void SaveData();
    // The whole progress in one write: at the end of every level and inside SaveData.
    void SaveProgress();
    void LoadGame();
    void ReloadGame(bool eraseData);
    void Vibrate() {}
    void CanVibrate() { _canVibrate = true; }
    static bool VibrationSupported() { return true; }

    // ---- spawning (GameControllerSpawning.cpp)
    void SpawnLevel();
    int GetIndex() const;
    // Drops the template of the level spawned last from the asset store.
    void ReleaseLevelTemplate();
    int GetLevel() const { return _level + 1; }
    int NextLevel() const;  // the index after this one, held at the saved-level bound
    bool IsBonusLevel() const;
    bool MaxLevelReached() const { return _level >= totalLevels; }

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

    // ---- panels and button feedback (ui/GameControllerPanels.cpp)
    void SettingsButtonTapped();
    void VibrationButtonTapped();
    void SoundButtonTapped();
    void MusicButtonTapped();
    void CloseSettingsPanelTapped();
    void CloseSettingsPanel();
    void RateStarTapped(int starIndex);
    void RateUsButtonTapped();

    // ---- hooks
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Reflect(engine::Reflector& r) override;

private:
    friend struct GameTestAccess;

    // start-up and saving
    void InitializeData();
    void ReportOfflineTime();
    void CurrencyTextFinishedAnimating();
    engine::SaveStore& Store() const;  // the platform's
    int64_t NowUtcTicks() const;       // the platform's clock
    void SeedLevelDraw();

    // spawning (GameControllerSpawning.cpp)
    const engine::Template* LoadLevelOrFallback(std::string& name);
    void ShowRetryWithoutLevel();

    // banner (ui/GameControllerBanner.cpp)
    void LevelsBarTween(int levelIndex);
    void LevelsBarWinTween();
    void LevelsBarLoseTween();

    // panels (ui/GameControllerPanels.cpp)
    void SetSettingsDisplay(bool init);
    void OpenSettingsPanel();
    void OpenPanel(engine::Image& panel);
    void SetSettingsDisplayTweenEnd();
    void DisableSettingsPanel();
    float AnimateButton(engine::Transform& buttonTransform, bool useFadeImage, bool playSound,
                        bool settingButton);
    void ButtonFinishedAnimating();
    void CheckForRate();
    void OpenRateUsPanel();
    void CloseRateUsPanel();
    void DisableRateUsPanel();
    void OpenRateURL();

    int _level = 0;
    engine::Ref<game::Player> _player;
    engine::Ref<game::Level> _currentLevel;
    engine::Ref<engine::Transform> _poolParent;
    bool _victory = false;
    bool _levelWon = false;  // this level was won and its end screen not yet left
    int _currentLevelIndex = 0;
    // The last level resource that spawned: played again when the next one cannot load.
    std::string _lastSpawnedLevel;
    // Draws the levels served after the last one (see SeedLevelDraw).
    engine::Random _levelDraw;
    // A level tried out from the command line: the run leaves the save file as it found it.
    bool _tryingOut = false;
    double _currency = 0.0;
    bool _currencyTextAnimating = false;
    int _sessions = 0;
    int64_t _sessionStartTime = 0;  // UTC ticks (100 ns since 0001-01-01) of this app start
    int64_t _currentDate = 0;       // UTC ticks of the latest offline-time or save computation
    bool _vibrationSupported = false;
    bool _vibrationOn = false;
    bool _soundOn = false;
    bool _musicOn = false;
    bool _canVibrate = false;
    bool _buttonAnimating = false;
    bool _canvasOn = false;
    int _rateStarIndex = 0;
};

}  // namespace game
