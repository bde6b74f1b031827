#include "game/player/FinishRun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/firing/Coin.h"
#include "game/firing/LauncherFPS.h"
#include "game/player/Cannon.h"
#include "game/player/CannonRecoil.h"
#include "game/player/Player.h"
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

void FinishRun::TiltCannon() {
    Cannon* cannon = _vehicle.ActiveCannon();
    if (!cannon || !cannon->body) {
        engine::Log::Error("Player '", _vehicle.gameObject().Name(),
                           "': the shown cannon has no body to load the coins into");
        SpawnCoins();
        return;
    }
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    tweens.LocalMove(*cannon->body, kBodyTiltPosition, kBodyMoveDuration).SetDelay(kBodyTiltDelay);
    tweens.LocalRotate(*cannon->body, kBodyTiltEuler, kBodyMoveDuration, RotateMode::Fast)
        .SetDelay(kBodyTiltDelay)
        .OnComplete(_vehicle, &Player::SpawnCoins);
}

void FinishRun::SpawnCoins() {
    if (_coinsCollected < kMinEndCoins)
        _coinsCollected = kMinEndCoins;

    const LauncherFPS* launcher = _vehicle.Launcher();
    auto& pools = _vehicle.scene().System<engine::Pools>();
    glm::vec3 offset{kStackAhead, 0.0f, 0.0f};
    for (int i = 0; i < _coinsCollected; ++i) {
        const glm::vec3 p =
            launcher ? launcher->transform().Position() : _vehicle.transform().Position();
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
    _vehicle.Invoke("CollectCoins", stackTime, &Player::CollectCoins);
}

// ---------------------------------------------------------------- loading

void FinishRun::CollectCoins() {
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    const int n = static_cast<int>(_myCoins.size());
    if (Cannon* cannon = _vehicle.ActiveCannon()) {
        tweens.Scale(cannon->transform(), kPulseScale, kPulseDuration)
            .SetLoops(PulseLoops(n), LoopType::Yoyo)
            .OnComplete(_vehicle, &Player::PrepareForFire);
    } else {
        PrepareForFire();
    }

    LauncherFPS* launcher = _vehicle.Launcher();
    engine::Transform* muzzle = launcher ? &launcher->transform() : nullptr;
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

void FinishRun::PrepareForFire() {
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    if (engine::RectTransform* canvas = _meter.Canvas()) {
        tweens.Scale(canvas->transform(), kMeterCanvasScale, kMeterGrowDuration)
            .OnComplete(_vehicle, &Player::CanTap);
    } else {
        // Without a meter the shot still goes, at the meter's lowest power.
        engine::Log::Error("Player '", _vehicle.gameObject().Name(), "': no finish meter canvas");
        CanTap();
    }
    Cannon* cannon = _vehicle.ActiveCannon();
    if (cannon && cannon->body) {
        tweens.LocalMove(*cannon->body, glm::vec3(0.0f), kBodyMoveDuration);
        tweens.LocalRotate(*cannon->body, glm::vec3(0.0f), kBodyMoveDuration, RotateMode::Fast);
    }
}

// ---------------------------------------------------------------- tap window

void FinishRun::CanTap() {
    if (Cannon* cannon = _vehicle.ActiveCannon()) {
        _vehicle.scene()
            .System<engine::Tweens>()
            .LocalMoveX(cannon->transform(), kCannonSlideX, kTapWindow)
            .OnComplete(_vehicle, &Player::EndAnimFinished);
    } else {
        _vehicle.Invoke("EndAnimFinished", kTapWindow, &Player::EndAnimFinished);
    }
    _meter.Open();
}

void FinishRun::EndAnimFinished() {
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    Cannon* cannon = _vehicle.ActiveCannon();
    if (cannon) {
        tweens.Kill(cannon->transform());
        tweens.LocalMoveX(cannon->transform(), 0.0f, kCannonBackDuration);
    }
    if (engine::Transform* recoil = cannon ? cannon->GetBody() : nullptr)
        CannonRecoil::Play(*recoil, _vehicle.fireSpeed).OnComplete(_vehicle, &Player::FireCoins);
    else
        _vehicle.Invoke("FireCoins", _vehicle.fireSpeed, &Player::FireCoins);

    const float h = _meter.Close();
    _endM = h * kEndDistancePerPower + kEndDistanceBase;
    _endD = h + kEndDurationBase;
    _multiplier = h * kMultiplierPerPower + kMultiplierBase;
}

// ---------------------------------------------------------------- the shot

void FinishRun::FireCoins() {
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
    _vehicle.Invoke("Settled", _endD + kSettleDelay, &Player::Settled);
}

void FinishRun::Settled() {
    engine::Log::Info("Settled");
    if (GameController* controller = GameController::Instance)
        controller->OverAnim();
}

// ---------------------------------------------------------------- clean-up

void FinishRun::CleanUp() {
    // Coins already taken back by their pool resolve to null and are skipped.
    for (const engine::Ref<Coin>& coin : _myCoins) {
        if (Coin* c = coin.Get())
            c->Destroy();
    }
}

}  // namespace game
