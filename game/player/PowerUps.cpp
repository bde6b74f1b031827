#include "game/player/PowerUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"

namespace game {

namespace {

// The box hops onto the vehicle's back.
constexpr glm::vec3 kBoxSeat{0.0f, 0.6f, 0.0f};
constexpr float kHopPower = 0.9f;
constexpr float kShrinkDuration = 0.2f;

// A speed box halves the fire cycle while it lasts.
constexpr float kSpeedBoostFactor = 0.5f;

// Timer bar: the fill runs down over 2 s, but the power-up ends when the bar has turned red
// (PowerBox's warn times), so the bar is hidden before it is empty.
constexpr float kTimerFillDuration = 2.0f;
constexpr float kTimerWarnDelay = PowerBox::kTimerWarnDelay;
constexpr float kTimerWarnDuration = PowerBox::kTimerWarnDuration;
constexpr glm::vec3 kTimerShown{1.1f};

// The bar is shown and hidden through the scale of the object that holds it.
void SetTimerShown(engine::Image& timer, bool shown) {
    if (engine::Transform* holder = timer.transform().Parent())
        holder->SetLocalScale(shown ? kTimerShown : glm::vec3(0.0f));
}

}  // namespace

void PowerUps::Collect(PowerBox& box) {
    _pBox = box;
    engine::Transform& t = box.transform();
    t.SetParent(&_vehicle.transform(), true);
    // The hop's own box is activated at its end, even if another box was touched meanwhile
    // (two boxes within 0.15 s would otherwise both activate the second one). The hop's target
    // is the box, now part of this vehicle, so the call never outlives the vehicle.
    engine::Ref<PowerBox> hopping(box);
    _vehicle.scene()
        .System<engine::Tweens>()
        .LocalJump(t, kBoxSeat, kHopPower, 1, PowerBox::kHopDuration, false)
        .OnComplete([this, hopping] {
            _pBox = hopping;
            ActivatePowerUp();
        });
}

void PowerUps::ActivatePowerUp() {
    PowerBox* box = _pBox.Get();
    if (!box)
        return;
    engine::Transform& boxTransform = box->transform();
    for (const engine::Ref<engine::GameObject>& effect : box->collectP) {
        engine::GameObject* e = effect.Get();
        if (!e)
            continue;
        e->transform().SetParent(boxTransform.Parent(), true);
        e->SetActive(true);
    }
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    tweens.Scale(boxTransform, 0.0f, kShrinkDuration);

    GameController* controller = GameController::Instance;
    engine::Image* timer = nullptr;
    bool fire = false;
    switch (box->powerUp) {
        case Constants::PowerUp::Shield:
            return;
        case Constants::PowerUp::Fire:
            _fireball = true;
            timer = controller ? controller->fireballTimer.Get() : nullptr;
            fire = true;
            break;
        case Constants::PowerUp::Speed:
            _vehicle.fireSpeed *= kSpeedBoostFactor;
            timer = controller ? controller->speedTimer.Get() : nullptr;
            break;
        default:
            ThrowOutOfRange("PowerUp", static_cast<int32_t>(box->powerUp));
    }

    if (!timer) {
        // No bar on screen: the power-up still ends on time.
        _vehicle.Invoke(fire ? "ResetFireball" : "ResetSpeed", kTimerWarnDelay + kTimerWarnDuration,
                        fire ? &Player::ResetFireball : &Player::ResetSpeed);
        return;
    }
    timer->fillAmount = 1.0f;
    timer->color = Constants::WhiteOpaque;
    SetTimerShown(*timer, true);
    engine::TweenFill(tweens, *timer, 0.0f, kTimerFillDuration);
    engine::Ref<Player> self(_vehicle);
    engine::TweenColor(tweens, *timer, Constants::RedOpaque, kTimerWarnDuration)
        .SetDelay(kTimerWarnDelay)
        .OnComplete([self, timer, fire] {
            // The bar lives on the game's canvas, the vehicle only for its level: a vehicle
            // cleaned up mid power-up must not leave the bar on screen.
            if (Player* player = self.Get()) {
                if (fire)
                    player->ResetFireball();
                else
                    player->ResetSpeed();
            } else {
                SetTimerShown(*timer, false);
            }
        });
}

void PowerUps::ResetFireball() {
    _fireball = false;
    if (GameController* controller = GameController::Instance) {
        if (engine::Image* timer = controller->fireballTimer.Get())
            SetTimerShown(*timer, false);
    }
}

void PowerUps::ResetSpeed() {
    _vehicle.fireSpeed /= kSpeedBoostFactor;
    if (GameController* controller = GameController::Instance) {
        if (engine::Image* timer = controller->speedTimer.Get())
            SetTimerShown(*timer, false);
    }
}

}  // namespace game
