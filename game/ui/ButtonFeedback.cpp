#include "game/ui/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioController.h"
#include "game/session/GameController.h"

namespace game {

namespace {

// The button grows by a third and comes back, and input stays locked, for kPressSeconds.
constexpr float kPressSeconds = 0.15f;
constexpr float kPressGrowth = 1.0f / 3.0f;

}  // namespace

float ButtonFeedback::AnimateButton(engine::Transform& buttonTransform, bool useFadeImage,
                                    bool playSound, bool settingButton) {
    if (_buttonAnimating)
        return -1.0f;
    if (playSound) {
        if (AudioController* audio = AudioController::Instance)
            audio->PlayButtonSound();
    }
    _buttonAnimating = true;

    if (!settingButton) {
        const glm::vec3 scale = buttonTransform.LocalScale();
        scene()
            .System<engine::Tweens>()
            .Scale(buttonTransform, scale + scale * kPressGrowth, kPressSeconds / 2.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }

    // Only the fade image's timer ends the lock; without it the next level spawn does.
    if (useFadeImage) {
        if (engine::Image* fade = _controller->fadeImage.Get()) {
            fade->color = Constants::BlackTransparent;
            fade->gameObject().SetActive(true);
        }
        Invoke("ButtonFinishedAnimating", kPressSeconds, &ButtonFeedback::ButtonFinishedAnimating);
    }
    return kPressSeconds;
}

void ButtonFeedback::ButtonFinishedAnimating() {
    _controller->DisableFadeImage();
    _buttonAnimating = false;
}

}  // namespace game
