#pragma once

namespace game {

// Parts the game finds by child index, not by name: the template's child order is part of the
// content format. The game reads these slots, the validator checks them.

// A gate's children.
struct GateSlots {
    GateSlots() = delete;

    static constexpr int kDescription = 0;  // the bobbing text (TextMesh)
    static constexpr int kPanel = 1;        // the coloured panel (MeshRenderer)
    static constexpr int kSign = 2;         // the gate's sign (SpriteRenderer)
    static constexpr int kTitle = 6;        // "SPEED", "POWER" or "RANGE" (TextMesh)
};

// The finish meter's canvas: child 0 holds the fill image as its child 1; the two tap prompts
// are children 2 and 3; child 4, if there is one, the hint for a finger held into the tap
// window (shown by switching it on, backing and text together).
struct FinishMeterSlots {
    FinishMeterSlots() = delete;

    static constexpr int kFrame = 0;
    static constexpr int kFill = 1;  // a child of the frame
    static constexpr int kTapPrompt1 = 2;
    static constexpr int kTapPrompt2 = 3;
    static constexpr int kLiftHint = 4;
};

}  // namespace game
