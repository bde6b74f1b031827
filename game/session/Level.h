#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/session/Constants.h"

namespace engine {
class Collider;
class SplineComputer;
class Transform;
}  // namespace engine

namespace game {

class Gate;

// The root of a level: its track, camera pivot, start trigger and gates. At creation it lists
// the level's gates and places the finish object at the end of the track.
class Level : public engine::Component {
    COMPONENT_TYPE(Level)
public:
    engine::Ref<engine::Transform> camPivot;
    float levelSpeed = 6.0f;
    engine::Ref<engine::SplineComputer> mainSpline;
    engine::Ref<engine::Collider> startCollider;
    std::vector<Gate*> allGates;  // gates of this level, in hierarchy order (own subtree)

    bool IsBonus() const { return _bonusLevel; }
    Constants::Palette LevelPalette() const { return _levelPalette; }
    engine::SplineComputer* MainSpline() const;  // mainSpline
    engine::Transform* End() const { return _end; }

    void EnableStartCollider();
    void GemCollected(engine::Transform* /*gem*/) {}
    void LevelCompleted();
    void SetBonus() { _bonusLevel = true; }

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    int _levelIndex = 0;
    bool _bonusLevel = false;
    Constants::Palette _levelPalette = Constants::Palette::Palette1;
    engine::Transform* _end = nullptr;  // a child of this level
};

}  // namespace game
