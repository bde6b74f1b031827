#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Player;

// The tap meter at the finish: its canvas on the level's end object, the power that each fresh
// press adds to and time drains from, the two prompts that pulse in turn while the window is
// open, and the hint asking a finger held from the run to lift. When the window closes, the
// power it stands at is handed to the finish shot.
class FinishMeter {
public:
    explicit FinishMeter(Player& vehicle) : _vehicle(vehicle) {}

    // Takes the meter's canvas, fill and prompts from the level's end object.
    void FindReferences(const engine::Transform* end);
    engine::RectTransform* Canvas() const;

    // The tap window opens: presses count from now, and the prompts start pulsing.
    void Open();
    // One frame of the open window: presses add, time drains.
    void Update();
    // The window closes: the prompts fade out, and the power the meter stands at is returned.
    float Close();
    bool IsOpen() const { return _canTap; }

    // One pulse of a prompt; each starts the other's when it fades.
    void AnimTap1();
    void AnimTap2();

private:
    friend struct GameTestAccess;

    void ShowLiftHint(bool shown);

    Player& _vehicle;
    bool _canTap = false;
    float _hPower = 0.0f;  // 0 to 1
    engine::Ref<engine::RectTransform> _hitCanvas;
    engine::Ref<engine::Image> _hitFill;
    engine::Ref<engine::Text> _tap1;
    engine::Ref<engine::Text> _tap2;
    // Only a fresh press fills the meter. A finger still down from the run when the window
    // opens counts once it is lifted and put down again; until then this hint says so.
    engine::Ref<engine::RectTransform> _liftHint;
    bool _heldIntoWindow = false;
};

}  // namespace game
