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
#include "game/session/GameController.h"
#include "game/session/Level.h"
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
    if (gameState == Constants::GameState::WaitingForInput)
        return;
    gameState = Constants::GameState::WaitingForInput;
    if (engine::GameObject* hint = tutorial.Get())
        hint->SetActive(true);
}

void GameController::FirstTapHappened() {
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
    scene().System<engine::Platform>().Application().vSyncCount = 0;
    if (gameState != Constants::GameState::Playing)
        return;
    engine::Image* fill = levelFill.Get();
    game::Player* player = Player();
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
        SetInteractable(button, false);
        engine::TweenAnchoredX(tweens, *button, kSettingsButtonHiddenX, 0.2f);
    }
    if (engine::RectTransform* bar = levelsBarRoot.Get())
        engine::TweenAnchoredY(tweens, *bar, kLevelsBarHiddenY, 0.3f);
    if (engine::RectTransform* bar = raceBar.Get())
        engine::TweenAnchoredY(tweens, *bar, kRaceBarShownY, 0.25f).SetDelay(0.3f);
}

void GameController::SplineFinished(bool victory) {
    _victory = victory;
    _levelWon = victory;
    // The level's outcome is saved before the end screen; the pause and quit saves follow it.
    SaveProgress();
    if (CameraController* camera = camController.Get())
        camera->Stop();
    if (game::Level* level = CurrentLevel())
        level->LevelCompleted();
    if (engine::Image* panel = settingPanel.Get(); panel && panel->gameObject().ActiveSelf())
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
        tweens.Scale(bar->transform(), 1.25f, 0.15f).SetLoops(2, engine::LoopType::Yoyo);
        engine::TweenAnchoredY(tweens, *bar, kRaceBarHiddenY, 0.2f).SetDelay(0.6f);
    }
    // A win waits for the finish sequence, which calls OverAnim once its coins have settled.
    if (!victory)
        Invoke("OverAnim", kLossOverAnimDelay, &GameController::OverAnim);
}

void GameController::OverAnim() {
    if (_victory) {
        LevelsBarWinTween();
    } else {
        LevelsBarLoseTween();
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
    _canvasOn = true;
    engine::RectTransform* button = overButton.Get();
    if (!button)
        return;
    // The button is still hidden here, so its caption is looked up among inactive objects.
    if (auto* caption = button->GetComponentInChildren<engine::Text>(true))
        caption->text = _victory ? "CLAIM" : "RETRY";
    button->transform().SetLocalScale(glm::vec3(0.9f));
    button->gameObject().SetActive(true);
    // The pop grows to 1 and back to 0.9; taps count only once it has finished.
    scene()
        .System<engine::Tweens>()
        .Scale(button->transform(), 1.0f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(*this, &GameController::EnableOverButton);
}

void GameController::EnableOverButton() {
    SetInteractable(overButton.Get(), true);
}

void GameController::DisableOverButton() {
    SetInteractable(overButton.Get(), false);
}

void GameController::OverButtonTapped() {
    engine::RectTransform* button = overButton.Get();
    if (!button)
        return;
    // A handler called while the button takes no taps (its pop, or a tap already taken) would
    // clean up and spawn twice.
    if (auto* tappable = button->GetComponent<engine::Button>();
        tappable && !tappable->interactable)
        return;

    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::Image* face = emoji.Get())
        tweens.Scale(face->transform(), 0.0f, 0.2f);
    if (engine::Image* rays = winRays.Get())
        engine::TweenAlpha(tweens, *rays, 0.0f, 0.2f);
    DisableOverButton();
    // No fade image: nothing clears the press lock until the next spawn does.
    AnimateButton(button->transform(), false, true, false);
    if (engine::RectTransform* bar = levelsBarRoot.Get())
        engine::TweenAnchoredY(tweens, *bar, kLevelsBarHiddenY, 0.5f);
    tweens.Scale(button->transform(), 1.0f, 0.1f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(*this, &GameController::CleanUp);
    // The save already holds the next index, written when the level was won.
    if (_victory)
        _level = NextLevel();
    _levelWon = false;
}

void GameController::CleanUp() {
    engine::Tweens& tweens = scene().System<engine::Tweens>();
    if (engine::RectTransform* button = overButton.Get())
        button->gameObject().SetActive(false);
    if (CameraController* camera = camController.Get())
        camera->Reset();
    if (engine::Image* rays = winRays.Get()) {
        tweens.Kill(*rays);
        rays->color = Constants::WhiteTransparent;
        if (auto* rotation = rays->GetComponent<ETFXRotation>())
            rotation->SetEnabled(false);
    }
    if (engine::Image* face = emoji.Get()) {
        tweens.Kill(face->transform());
        face->transform().SetLocalScale(glm::vec3(0.0f));
    }
    if (game::Level* level = CurrentLevel()) {
        if (level == existingLevel.Get())
            existingLevel.Reset();
        scene().Destroy(level->gameObject());
    }
    if (game::Player* player = Player()) {
        player->CleanUp();
        scene().Destroy(player->gameObject());
    }
    _currentLevel.Reset();
    _player.Reset();
    SpawnLevel();
}

void GameController::RestartLevel() {
    if (engine::Image* fade = fadeImage.Get())
        fade->gameObject().SetActive(true);
    CleanUp();
}

// ---------------------------------------------------------------- small operations

void GameController::FadeOut() {
    engine::RectTransform* button = settingsButton.Get();
    SetInteractable(button, false);
    if (button)
        button->anchoredPosition = glm::vec2(kSettingsButtonHiddenX, kSettingsButtonParkedY);
}

void GameController::DisableFadeImage() {
    if (engine::Image* fade = fadeImage.Get())
        fade->gameObject().SetActive(false);
}

}  // namespace game
