#include "game/ui/PanelTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace game::PanelTweens {

namespace {

constexpr float kBackdropAlpha = 0.45f;

engine::Transform* ContentBox(engine::Image& panel) {
    return panel.transform().GetChild(0);
}

}  // namespace

void Open(engine::Tweens& tweens, engine::Image& panel) {
    engine::Transform* box = ContentBox(panel);
    // A closing that is still under way would hide the panel again once it ends.
    tweens.Kill(panel);
    if (box)
        tweens.Kill(*box);

    panel.gameObject().SetActive(true);
    engine::TweenAlpha(tweens, panel, kBackdropAlpha, 0.1f).SetEase(engine::Ease::Linear);
    if (box) {
        tweens.Scale(*box, 1.0f, 0.2f).SetEase(engine::Ease::Linear).SetDelay(0.1f);
        // A small pop once fully open.
        tweens.Scale(*box, 1.1f, 0.05f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear)
            .SetDelay(0.3f);
    }
}

engine::Tween Close(engine::Tweens& tweens, engine::Image& panel) {
    if (engine::Transform* box = ContentBox(panel)) {
        // An opening that is still under way must not pop the box back in.
        tweens.Kill(*box);
        tweens.Scale(*box, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    }
    return engine::TweenAlpha(tweens, panel, 0.0f, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.2f);
}

}  // namespace game::PanelTweens
