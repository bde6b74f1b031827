#pragma once

#include "engine/core/Component.h"

namespace game {

class GameController;

// The level bar: the banner at the top of the screen that names the level and shows its slot
// among five (a breathing marker on the current slot, a mark on each slot already played). It
// slides in when a level is spawned and comes back with the result when the level ends,
// leading to the end screen. It sits on the game controller's object, which creates it; its
// widgets are the controller's fields.
class LevelBar : public engine::Component {
    COMPONENT_TYPE(LevelBar)
public:
    void Bind(GameController& controller) { _controller = &controller; }

    // The slot of the current level, 0 to 4.
    int Slot() const { return _currentLevelIndex; }
    void SetSlot(int slot) { _currentLevelIndex = slot; }

    // Slides the banner in for a level just spawned (levelNumber is 1-based). A slot outside
    // 0 to 4 leaves the marks and the marker's place as they were.
    void LevelsBarTween(int levelIndex, int levelNumber, bool bonus);
    // The result animations; both end by calling the controller's BringEndUi.
    void LevelsBarWinTween(int levelNumber);
    void LevelsBarLoseTween(int levelNumber);

private:
    void PlayLevelCompletedSound();
    void PlayLevelFailedSound();
    void BringEndUi();

    GameController* _controller = nullptr;  // on the same object
    int _currentLevelIndex = 0;
};

}  // namespace game
