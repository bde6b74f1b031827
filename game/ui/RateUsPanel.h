#pragma once

#include "engine/core/Component.h"

namespace game {

class ButtonFeedback;
class GameController;

// The one-time rate-us panel: it opens when the chosen level is spawned, the player taps a
// star and submits; the fourth star or a later one opens the store page. Once it has closed
// it never opens again (the save remembers it). It sits on the game controller's object,
// which creates it; its widgets and the store address are the controller's fields.
class RateUsPanel : public engine::Component {
    COMPONENT_TYPE(RateUsPanel)
public:
    void Bind(GameController& controller, ButtonFeedback& feedback);

    // Opens the panel when the level just spawned (1-based) is the rate level and the panel
    // has not been shown yet.
    void CheckForRate(int levelNumber);
    // The panel covers the game from its opening to the end of its closing.
    bool IsOpen() const;

    // Button handlers.
    void RateStarTapped(int starIndex);
    void RateUsButtonTapped();
    // Closes the panel without a rating; it counts as shown all the same.
    void RateUsNotNowTapped();

private:
    friend struct GameTestAccess;

    void OpenRateUsPanel();
    void CloseRateUsPanel();
    void DisableRateUsPanel();
    void OpenRateURL();

    GameController* _controller = nullptr;  // on the same object
    ButtonFeedback* _feedback = nullptr;    // on the same object
    int _rateStarIndex = 0;
};

}  // namespace game
