#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Tweens;
}  // namespace engine

namespace game {

// The opening and closing animations the settings and rate-us panels share. A panel is an
// image (the backdrop) whose first child is its content box: opening fades the backdrop in
// and scales the box in with a small pop; closing reverses it. The box is expected at scale 0
// and the backdrop at alpha 0 when a panel opens; closing leaves them so.
namespace PanelTweens {

// Switches the panel on and starts its opening.
void Open(engine::Tweens& tweens, engine::Image& panel);
// Starts the closing; the returned tween (the backdrop's fade) completes when the panel is
// fully closed, and the caller switches it off then.
engine::Tween Close(engine::Tweens& tweens, engine::Image& panel);

}  // namespace PanelTweens

}  // namespace game
