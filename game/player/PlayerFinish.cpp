// The finish: at the end of the track the vehicle stops, tilts its cannon, stacks one coin per
// coin collected (at least three) and loads them, then opens a 1.5 s tap window. Each tap adds
// to a draining power meter; its value when the window closes sets how far and how long the
// coins fly when the cannon shoots them down the end lane. The steps chain through tween
// completions and named delayed calls, all on the vehicle.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pools.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/firing/Coin.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/CannonRecoil.h"
#include "game/player/FollowerTweens.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"
#include "game/words/PoolNames.h"

namespace game {

namespace {

using engine::LoopType;
using engine::RotateMode;

// The cannon's barrel tilts back to take the coins, once the vehicle has nearly stopped.
constexpr glm::vec3 kBodyTiltPosition{-0.352f, 0.033f, 0.0f};
constexpr glm::vec3 kBodyTiltEuler{0.0f, 0.0f, -31.0f};
constexpr float kBodyTiltDelay = 0.6f;
constexpr float kBodyMoveDuration = 0.25f;

// The coin stack: at least this many coins, each a little further along and higher than the
// one before, popping up one every 0.075 s.
constexpr int kMinEndCoins = 3;
constexpr float kStackAhead = 1.25f;
constexpr float kStackStepX = 0.015f;
constexpr float kStackStepY = 0.05f;
constexpr float kCoinPopInterval = 0.075f;

// Loading: the coins slide into the muzzle one every 0.1 s while the cannon pulses.
constexpr glm::vec3 kCoinInMuzzle{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kCoinInMuzzleEuler{90.0f, 90.0f, 0.0f};
constexpr glm::vec3 kCoinLoadedScale{0.01f};
constexpr float kCoinLoadInterval = 0.1f;
constexpr float kCoinLoadDuration = 0.1f;
constexpr float kPulseScale = 1.025f;
constexpr float kPulseDuration = 0.05f;

// The meter canvas grows to its world size, then the tap window opens while the cannon
// slides forward.
constexpr float kMeterCanvasScale = 0.0035f;
constexpr float kMeterGrowDuration = 0.125f;
constexpr float kTapWindow = 1.5f;
constexpr float kCannonSlideX = 0.15f;
constexpr float kCannonBackDuration = 0.12f;
constexpr float kFirstPromptDelay = 0.25f;

// The meter: each press adds, time drains.
constexpr float kPressPower = 0.15f;
constexpr float kDrainPerSecond = 0.3f;

// Prompts pulse and fade in turn.
constexpr glm::vec3 kPromptStartScale{0.9f};
constexpr float kPromptGrowDuration = 0.15f;
constexpr float kPromptFadeDelay = 0.15f;
constexpr float kPromptFadeDuration = 0.21f;
constexpr float kPromptShrinkScale = 0.5f;
constexpr float kPromptShrinkDuration = 0.25f;
constexpr float kPromptHideDuration = 0.2f;

// The meter's results: landing distance 14..34, shot duration 0.5..1.5 s.
constexpr float kEndDistanceBase = 14.0f;
constexpr float kEndDistancePerPower = 20.0f;
constexpr float kEndDurationBase = 0.5f;
constexpr float kMultiplierBase = 1.1f;
constexpr float kMultiplierPerPower = 2.5f;

// The shot: coins leave one after another over this much of the shot's duration, each landing
// one unit further than the one before.
constexpr float kShotSpread = 0.8f;
constexpr float kLandingStep = 1.0f;
constexpr float kCameraLeadBack = 3.0f;
constexpr float kSettleDelay = 0.2f;

// The pulse must end on the cannon's own scale, so its yoyo count is even.
int PulseLoops(int coins) {
    return coins % 2 == 0 ? 2 * (coins + 2) : 2 * (coins + 1);
}

}  // namespace

// ---------------------------------------------------------------- arrival

void Player::ReachedSplineEnd() {
    _raceFinished = true;
    _stopFiring = true;
    Stop(false);
    if (_splineFollower) {
        FollowerTweens::Offset(*_splineFollower, {0.0f, _splineFollower->motionOffset.y},
                               BlendDuration);
    }
    if (GameController* controller = GameController::Instance)
        controller->SplineFinished(true);

    Cannon* cannon = ActiveCannon();
    if (!cannon || !cannon->body) {
        engine::Log::Error("Player '", gameObject().Name(),
                           "': the shown cannon has no body to load the coins into");
        SpawnCoins();
        return;
    }
    auto& tweens = scene().System<engine::Tweens>();
    tweens.LocalMove(*cannon->body, kBodyTiltPosition, kBodyMoveDuration).SetDelay(kBodyTiltDelay);
    tweens.LocalRotate(*cannon->body, kBodyTiltEuler, kBodyMoveDuration, RotateMode::Fast)
        .SetDelay(kBodyTiltDelay)
        .OnComplete(*this, &Player::SpawnCoins);
}

void Player::SpawnCoins() {
    if (_coinsCollected < kMinEndCoins)
        _coinsCollected = kMinEndCoins;

    auto& pools = scene().System<engine::Pools>();
    glm::vec3 offset{kStackAhead, 0.0f, 0.0f};
    for (int i = 0; i < _coinsCollected; ++i) {
        const glm::vec3 p = _launcher ? _launcher->transform().Position() : transform().Position();
        engine::Transform* spawned = pools.Spawn(PoolNames::kGeneric, PoolNames::kCoin, p + offset,
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        offset += glm::vec3(kStackStepX, kStackStepY, 0.0f);
        Coin* coin = spawned ? spawned->gameObject().GetComponent<Coin>() : nullptr;
        if (!coin)
            continue;  // the pool logged why
        coin->Spawned(true, static_cast<float>(i) * kCoinPopInterval);
        _myCoins.emplace_back(coin);
    }
    const float stackTime = static_cast<float>(_myCoins.size() + 2) * kCoinPopInterval;
    Invoke("CollectCoins", stackTime, &Player::CollectCoins);
}

// ---------------------------------------------------------------- loading

void Player::CollectCoins() {
    auto& tweens = scene().System<engine::Tweens>();
    const int n = static_cast<int>(_myCoins.size());
    if (Cannon* cannon = ActiveCannon()) {
        tweens.Scale(cannon->transform(), kPulseScale, kPulseDuration)
            .SetLoops(PulseLoops(n), LoopType::Yoyo)
            .OnComplete(*this, &Player::PrepareForFire);
    } else {
        PrepareForFire();
    }

    engine::Transform* muzzle = _launcher ? &_launcher->transform() : nullptr;
    for (int i = 0; i < n; ++i) {
        Coin* coin = _myCoins[static_cast<size_t>(i)].Get();
        if (!coin || !muzzle)
            continue;
        engine::Transform& t = coin->transform();
        const float delay = static_cast<float>(i) * kCoinLoadInterval;
        t.SetParent(muzzle, true);
        tweens.LocalMove(t, kCoinInMuzzle, kCoinLoadDuration).SetDelay(delay);
        tweens.LocalRotate(t, kCoinInMuzzleEuler, kCoinLoadDuration, RotateMode::Fast)
            .SetDelay(delay);
        tweens.Scale(t, kCoinLoadedScale, kCoinLoadDuration).SetDelay(delay);
    }
}

void Player::PrepareForFire() {
    auto& tweens = scene().System<engine::Tweens>();
    if (engine::RectTransform* canvas = _hitCanvas.Get()) {
        tweens.Scale(canvas->transform(), kMeterCanvasScale, kMeterGrowDuration)
            .OnComplete(*this, &Player::CanTap);
    } else {
        // Without a meter the shot still goes, at the meter's lowest power.
        engine::Log::Error("Player '", gameObject().Name(), "': no finish meter canvas");
        CanTap();
    }
    Cannon* cannon = ActiveCannon();
    if (cannon && cannon->body) {
        tweens.LocalMove(*cannon->body, glm::vec3(0.0f), kBodyMoveDuration);
        tweens.LocalRotate(*cannon->body, glm::vec3(0.0f), kBodyMoveDuration, RotateMode::Fast);
    }
}

// ---------------------------------------------------------------- tap window

void Player::CanTap() {
    if (Cannon* cannon = ActiveCannon()) {
        scene()
            .System<engine::Tweens>()
            .LocalMoveX(cannon->transform(), kCannonSlideX, kTapWindow)
            .OnComplete(*this, &Player::EndAnimFinished);
    } else {
        Invoke("EndAnimFinished", kTapWindow, &Player::EndAnimFinished);
    }
    _canTap = true;
    _heldIntoWindow = scene().Input().pointerHeld;
    Invoke("AnimTap1", kFirstPromptDelay, &Player::AnimTap1);
}

void Player::UpdateTapMeter() {
    if (!_canTap)
        return;
    const engine::Input& input = scene().Input();
    // A finger kept down from the run is no tap: it counts from its next press, and till then
    // the hint asks for that.
    if (_heldIntoWindow && (!input.pointerHeld || input.pointerDown))
        _heldIntoWindow = false;
    ShowLiftHint(_heldIntoWindow);
    // One press a frame at most: the input reports the pointer going down, not each touch.
    if (input.pointerDown)
        _hPower += kPressPower;
    _hPower += scene().Time().deltaTime * -kDrainPerSecond;
    _hPower = engine::Clamp01(_hPower);
    if (engine::Image* fill = _hitFill.Get()) {
        fill->fillAmount = _hPower;
        fill->color = Constants::MeterColor(_hPower);
    }
}

namespace {

// One pulse of a prompt: it pops to full size, then fades and shrinks, and `next` starts the
// other prompt's pulse when the fade ends.
void PulsePrompt(engine::Tweens& tweens, engine::Text& prompt, Player& player,
                 void (Player::*next)()) {
    engine::Transform& t = prompt.transform();
    t.SetLocalScale(kPromptStartScale);
    prompt.color = Constants::TapYellow;
    tweens.Scale(t, 1.0f, kPromptGrowDuration);
    engine::TweenAlpha(tweens, prompt, 0.0f, kPromptFadeDuration)
        .SetDelay(kPromptFadeDelay)
        .OnComplete(player, next);
    tweens.Scale(t, kPromptShrinkScale, kPromptShrinkDuration).SetDelay(kPromptFadeDelay);
}

// Stops a prompt's pulses and fades it out.
void HidePrompt(engine::Tweens& tweens, engine::Text& prompt) {
    tweens.Kill(prompt);
    tweens.Kill(prompt.transform());
    engine::TweenAlpha(tweens, prompt, 0.0f, kPromptHideDuration);
}

}  // namespace

void Player::ShowLiftHint(bool shown) {
    engine::RectTransform* hint = _liftHint.Get();
    if (hint && hint->gameObject().ActiveSelf() != shown)
        hint->gameObject().SetActive(shown);
}

void Player::AnimTap1() {
    if (engine::Text* prompt = _tap1.Get())
        PulsePrompt(scene().System<engine::Tweens>(), *prompt, *this, &Player::AnimTap2);
}

void Player::AnimTap2() {
    if (engine::Text* prompt = _tap2.Get())
        PulsePrompt(scene().System<engine::Tweens>(), *prompt, *this, &Player::AnimTap1);
}

void Player::EndAnimFinished() {
    _canTap = false;
    auto& tweens = scene().System<engine::Tweens>();
    Cannon* cannon = ActiveCannon();
    if (cannon) {
        tweens.Kill(cannon->transform());
        tweens.LocalMoveX(cannon->transform(), 0.0f, kCannonBackDuration);
    }
    if (engine::Transform* recoil = cannon ? cannon->GetBody() : nullptr)
        CannonRecoil::Play(*recoil, fireSpeed).OnComplete(*this, &Player::FireCoins);
    else
        Invoke("FireCoins", fireSpeed, &Player::FireCoins);

    if (engine::Text* prompt = _tap1.Get())
        HidePrompt(tweens, *prompt);
    if (engine::Text* prompt = _tap2.Get())
        HidePrompt(tweens, *prompt);
    _heldIntoWindow = false;
    ShowLiftHint(false);

    const float h = _hPower;
    _endM = h * kEndDistancePerPower + kEndDistanceBase;
    _endD = h + kEndDurationBase;
    // Kept for a reward that grows with the meter; nothing reads it yet.
    _multiplier = h * kMultiplierPerPower + kMultiplierBase;
}

// ---------------------------------------------------------------- the shot

void Player::FireCoins() {
    if (AudioController* audio = AudioController::Instance)
        audio->CannonFireSound();

    GameController* controller = GameController::Instance;
    engine::Transform* poolParent = controller ? controller->PoolParent() : nullptr;
    const int n = static_cast<int>(_myCoins.size());
    _endX = _endM;
    float t = _endD - kShotSpread;
    for (const engine::Ref<Coin>& ref : _myCoins) {
        if (Coin* coin = ref.Get()) {
            coin->transform().SetParent(poolParent, true);
            // A weak meter leaves the first coins no time to fly: they land at once.
            coin->JumpToFinish(std::max(t, 0.0f), _endX);
        }
        _endX += kLandingStep;
        t += kShotSpread / static_cast<float>(n);
    }
    if (controller) {
        if (CameraController* rig = controller->camController.Get())
            rig->EndAnim(_endX - kCameraLeadBack, _endD);
    }
    Invoke("Settled", _endD + kSettleDelay, &Player::Settled);
}

void Player::Settled() {
    engine::Log::Info("Settled");
    if (GameController* controller = GameController::Instance)
        controller->OverAnim();
}

}  // namespace game
