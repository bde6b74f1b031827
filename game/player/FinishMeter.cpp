#include "game/player/FinishMeter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/player/Player.h"
#include "game/session/Constants.h"
#include "game/words/ChildSlots.h"

namespace game {

namespace {

// The first prompt pulses a little after the window opens.
constexpr float kFirstPromptDelay = 0.25f;

// Each press adds, time drains.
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

// Layout of the meter's canvas: child 0 holds the fill image as its child 1; the two tap
// prompts are children 2 and 3, the lift hint child 4 (game/words/ChildSlots.h).
template <class T>
T* ComponentOnChild(const engine::Transform& parent, int index) {
    engine::Transform* child = parent.GetChild(index);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

// One pulse of a prompt: it pops to full size, then fades and shrinks, and `next` starts the
// other prompt's pulse when the fade ends.
void PulsePrompt(engine::Tweens& tweens, engine::Text& prompt, Player& vehicle,
                 void (Player::*next)()) {
    engine::Transform& t = prompt.transform();
    t.SetLocalScale(kPromptStartScale);
    prompt.color = Constants::TapYellow;
    tweens.Scale(t, 1.0f, kPromptGrowDuration);
    engine::TweenAlpha(tweens, prompt, 0.0f, kPromptFadeDuration)
        .SetDelay(kPromptFadeDelay)
        .OnComplete(vehicle, next);
    tweens.Scale(t, kPromptShrinkScale, kPromptShrinkDuration).SetDelay(kPromptFadeDelay);
}

// Stops a prompt's pulses and fades it out.
void HidePrompt(engine::Tweens& tweens, engine::Text& prompt) {
    tweens.Kill(prompt);
    tweens.Kill(prompt.transform());
    engine::TweenAlpha(tweens, prompt, 0.0f, kPromptHideDuration);
}

}  // namespace

void FinishMeter::FindReferences(const engine::Transform* end) {
    auto* canvas = end ? end->gameObject().GetComponentInChildren<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("Player on '", _vehicle.gameObject().Name(),
                           "': the level's end object has no active Canvas for the finish meter");
        return;
    }
    auto* hitCanvas = canvas->GetComponent<engine::RectTransform>();
    _hitCanvas = hitCanvas;
    const engine::Transform& root = canvas->transform();
    engine::Transform* frame = root.GetChild(FinishMeterSlots::kFrame);
    _hitFill = frame ? ComponentOnChild<engine::Image>(*frame, FinishMeterSlots::kFill) : nullptr;
    _tap1 = ComponentOnChild<engine::Text>(root, FinishMeterSlots::kTapPrompt1);
    _tap2 = ComponentOnChild<engine::Text>(root, FinishMeterSlots::kTapPrompt2);
    _liftHint = ComponentOnChild<engine::RectTransform>(root, FinishMeterSlots::kLiftHint);
}

engine::RectTransform* FinishMeter::Canvas() const {
    return _hitCanvas.Get();
}

void FinishMeter::Open() {
    _canTap = true;
    _heldIntoWindow = _vehicle.scene().Input().pointerHeld;
    _vehicle.Invoke("AnimTap1", kFirstPromptDelay, &Player::AnimTap1);
}

void FinishMeter::Update() {
    if (!_canTap)
        return;
    engine::Scene& scene = _vehicle.scene();
    const engine::Input& input = scene.Input();
    // A finger kept down from the run is no tap: it counts from its next press, and till then
    // the hint asks for that.
    if (_heldIntoWindow && (!input.pointerHeld || input.pointerDown))
        _heldIntoWindow = false;
    ShowLiftHint(_heldIntoWindow);
    // One press a frame at most: the input reports the pointer going down, not each touch.
    if (input.pointerDown)
        _hPower += kPressPower;
    _hPower += scene.Time().deltaTime * -kDrainPerSecond;
    _hPower = engine::Clamp01(_hPower);
    if (engine::Image* fill = _hitFill.Get()) {
        fill->fillAmount = _hPower;
        fill->color = Constants::MeterColor(_hPower);
    }
}

float FinishMeter::Close() {
    _canTap = false;
    auto& tweens = _vehicle.scene().System<engine::Tweens>();
    if (engine::Text* prompt = _tap1.Get())
        HidePrompt(tweens, *prompt);
    if (engine::Text* prompt = _tap2.Get())
        HidePrompt(tweens, *prompt);
    _heldIntoWindow = false;
    ShowLiftHint(false);
    return _hPower;
}

void FinishMeter::ShowLiftHint(bool shown) {
    engine::RectTransform* hint = _liftHint.Get();
    if (hint && hint->gameObject().ActiveSelf() != shown)
        hint->gameObject().SetActive(shown);
}

void FinishMeter::AnimTap1() {
    if (engine::Text* prompt = _tap1.Get())
        PulsePrompt(_vehicle.scene().System<engine::Tweens>(), *prompt, _vehicle,
                    &Player::AnimTap2);
}

void FinishMeter::AnimTap2() {
    if (engine::Text* prompt = _tap2.Get())
        PulsePrompt(_vehicle.scene().System<engine::Tweens>(), *prompt, _vehicle,
                    &Player::AnimTap1);
}

}  // namespace game
