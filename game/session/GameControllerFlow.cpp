/*
 * Carries a run from its first tap to its result and on to the next spawn. FirstTapHappened starts
 * play, SplineFinished stores and saves the result, and OverAnim passes it to the level bar.
 * BringEndUi then shows the end screen, OverButtonTapped moves the progress on and claims the
 * reward, and CleanUp destroys the run's objects and spawns again. These steps share _victory,
 * which SplineFinished must set before OverAnim, BringEndUi or OverButtonTapped reads it. A win's
 * reward is set pending in OverAnim, so BringEndUi has to come after that.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Platform.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/player/ETFXRotation.h"
#include "game/player/Player.h"
#include "game/session/FinishReward.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/EndScreen.h"
#include "game/ui/LevelBar.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// Anchored positions of the head-up widgets, in interface units.
constexpr float kLevelsBarHiddenY = 480.0f;
constexpr float kRaceBarShownY = -93.0f;
constexpr float kRaceBarHiddenY = 330.0f;
constexpr float kSettingsButtonShownX = 70.0f;
constexpr float kSettingsButtonHiddenX = -150.0f;
constexpr float kSettingsButtonParkedY = -93.0f;  // where FadeOut parks it

// A loss shows its end animation after the crash has had time to play out.
constexpr float kLossOverAnimDelay = 1.4f;

}  // namespace

// ---------------------------------------------------------------- state machine

void GameController::CanStartLevel() {
    // A repeated call while already waiting changes nothing, so the hint is switched on once per
    // wait.
    if (gameState == Constants::GameState::WaitingForInput)
        return;
    gameState = Constants::GameState::WaitingForInput;
    if (engine::GameObject* hint = tutorial.Get())
        hint->SetActive(true);
}

void GameController::FirstTapHappened() {
    // Only Playing is turned away, so a tap also starts the run straight from LevelInit, before
    // CanStartLevel has been called.
    if (gameState == Constants::GameState::Playing)
        return;
    gameState = Constants::GameState::Playing;
    ClearStartUI();
    if (CameraController* camera = camController.Get())
        camera->Follow();
    if (game::Player* player = Player())
        player->StartRunning();
    if (engine::GameObject* hint = tutorial.Get())
        hint->SetActive(false);
}

void GameController::Update() {
    // Set ahead of the state check, so it is applied on every frame, not just during play.
    scene().System<engine::Platform>().Application().vSyncCount = 0;
    if (gameState != Constants::GameState::Playing)
        return;
    engine::Image* fill = levelFill.Get();
    game::Player* player = Player();
    // Without a player or its follower the bar keeps its last fill rather than dropping to zero.
    engine::SplineFollower* follower = player ? player->Follower() : nullptr;
    if (fill && follower)
        fill->fillAmount = static_cast<float>(follower->Percent());
}

// ---------------------------------------------------------------- start and end of a run

void GameController::ClearStartUI() {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::RectTransform* bar = levelsBarRoot.Get()) {
        // Its slide is a widget tween, its bump a transform tween: both stop here.
        tweens.Kill(*bar);
        tweens.Kill(bar->transform());
    }
    if (engine::RectTransform* button = settingsButton.Get()) {
        // Locked before the slide starts, so the button takes no press while it moves out.
        SetInteractable(button, false);
        engine::TweenAnchoredX(tweens, *button, kSettingsButtonHiddenX, 0.2f);
    }
    // Has to follow the kills above, which would otherwise stop this new slide as well.
    if (engine::RectTransform* bar = levelsBarRoot.Get())
        engine::TweenAnchoredY(tweens, *bar, kLevelsBarHiddenY, 0.3f);
    // The delay equals the level bar's 0.3 s exit, so the two bars swap in turn; the race bar is
    // in place after 0.3 + 0.25 = 0.55 s.
    if (engine::RectTransform* bar = raceBar.Get())
        engine::TweenAnchoredY(tweens, *bar, kRaceBarShownY, 0.25f).SetDelay(0.3f);
}

void GameController::SplineFinished(bool victory) {
    _victory = victory;
    // Set before the save below, so that write carries the outcome.
    _progress.SetLevelWon(victory);
    // The level's outcome is saved before the end screen; the pause and quit saves follow it.
    SaveProgress();
    if (CameraController* camera = camController.Get())
        camera->Stop();
    if (game::Level* level = CurrentLevel())
        level->LevelCompleted();
    if (_settingsPanel->IsOpen())
        CloseSettingsPanel();

    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::RectTransform* button = settingsButton.Get()) {
        SetInteractable(button, true);
        engine::TweenAnchoredX(tweens, *button, kSettingsButtonShownX, 0.2f).SetDelay(0.6f);
    }
    if (engine::RectTransform* bar = levelsBarRoot.Get()) {
        if (auto* image = bar->GetComponent<engine::Image>())
            engine::TweenColor(tweens, *image, Constants::BarFinishOpaque, 0.2f);
    }
    if (engine::RectTransform* bar = raceBar.Get()) {
        // Two yoyo loops grow the bar for 0.15 s and shrink it back for 0.15 s, so it has its old
        // scale again at 0.3 s, before the slide out begins at 0.6 s.
        tweens.Scale(bar->transform(), 1.25f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
        engine::TweenAnchoredY(tweens, *bar, kRaceBarHiddenY, 0.2f).SetDelay(0.6f);
    }
    // A win waits for the finish sequence, which calls OverAnim once its coins have settled.
    if (!victory)
        Invoke("OverAnim", kLossOverAnimDelay, &GameController::OverAnim);
}

void GameController::OverAnim() {
    if (_victory) {
        // Only a win computes a reward, and it is pending and saved before the win animation
        // begins.
        SetFinishReward();
        _levelBar->LevelsBarWinTween(GetLevel());
    } else {
        _levelBar->LevelsBarLoseTween(GetLevel());
    }
}

void GameController::PlayLevelCompletedSound() {
    if (AudioController* audio = AudioController::Instance)
        audio->PlayLevelCompletedSound();
}

void GameController::PlayLevelFailedSound() {
    if (AudioController* audio = AudioController::Instance)
        audio->PlayFailSound();
}

// ---------------------------------------------------------------- end screen

void GameController::BringEndUi() {
    // ShowRetryWithoutLevel also comes here when no level could spawn, having set _victory to
    // false first.
    _endScreen->Show(_victory, _progress.PendingReward());
}

void GameController::EnableOverButton() {
    _endScreen->EnableOverButton();
}

void GameController::DisableOverButton() {
    _endScreen->DisableOverButton();
}

void GameController::OverButtonTapped() {
    // When Leave returns false the tap is dropped whole: the level does not move on and no reward
    // is claimed.
    if (!_endScreen->Leave())
        return;
    // Done before ClaimReward, so the save made there for a pending reward also holds the new
    // progress.
    _progress.MoveOn(_victory);
    ClaimReward();
}

// ---------------------------------------------------------------- the finish's reward

void GameController::SetFinishReward() {
    const game::Player* player = Player();
    const double reward =
        player ? FinishReward::For(player->FinishCoins(), player->Multiplier()) : 0.0;
    // The amount is only pending here; ClaimReward pays it on the button tap, or SpawnLevel does
    // if the level is restarted instead.
    _progress.SetPendingReward(reward);
    // On disk before the end screen shows it, as the won level is.
    SaveProgress();
}

void GameController::ClaimReward() {
    // Read before the claim changes it, because the count-up needs both ends: with 100 held and 25
    // pending it runs from 100 to 125.
    const double before = _progress.Currency();
    if (_progress.ClaimReward() <= 0.0)
        return;
    SaveProgress();
    _currencyCounter->CountUp(before, _progress.Currency());
}

void GameController::CleanUp() {
    _endScreen->Hide();
    if (CameraController* camera = camController.Get())
        camera->Reset();
    if (game::Level* level = CurrentLevel()) {
        // Destruction may still be pending when SpawnLevel runs below, so the placed level's link
        // is dropped here to keep it from being served again.
        if (level == existingLevel.Get())
            existingLevel.Reset();
        scene().Destroy(level->gameObject());
    }
    if (game::Player* player = Player()) {
        player->CleanUp();
        scene().Destroy(player->gameObject());
    }
    // Cleared before the spawn because SpawnLevel can return early without setting them, which
    // would leave links to the old run's objects.
    _currentLevel.Reset();
    _player.Reset();
    SpawnLevel();
}

void GameController::RestartLevel() {
    if (engine::Image* fade = fadeImage.Get())
        fade->gameObject().SetActive(true);
    // MoveOn is not called, so the level number stays the same; once it has reached totalLevels,
    // though, SpawnLevel draws the level to load at random.
    CleanUp();
}

// ---------------------------------------------------------------- small operations

void GameController::FadeOut() {
    engine::RectTransform* button = settingsButton.Get();
    SetInteractable(button, false);
    // Placed at once, without a tween. Both coordinates are set because the slides elsewhere move
    // x only.
    if (button)
        button->anchoredPosition = glm::vec2(kSettingsButtonHiddenX, kSettingsButtonParkedY);
}

void GameController::DisableFadeImage() {
    if (engine::Image* fade = fadeImage.Get())
        fade->gameObject().SetActive(false);
}

}  // namespace game
