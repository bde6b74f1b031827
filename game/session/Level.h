#pragma once

#include <string>
#include <string_view>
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
// the level's gates, places the finish object at the end of the track and gives the camera its
// palette's sky.
class Level : public engine::Component {
    COMPONENT_TYPE(Level)
public:
    engine::Ref<engine::Transform> camPivot;
    float levelSpeed = 6.0f;
    engine::Ref<engine::SplineComputer> mainSpline;
    engine::Ref<engine::Collider> startCollider;
    std::vector<Gate*> allGates;  // gates of this level, in hierarchy order (own subtree)

    // A palette is a folder of materials, content/materials/<Palette>/: its ground and trees
    // (written into the level by the level tool) and "Sky", the camera's background and fog.
    // PaletteMaterial(Palette3, "Grass") is "Palette3/Grass".
    static std::string PaletteMaterial(Constants::Palette palette, std::string_view part);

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
    void ApplySky();

    int _levelIndex = 0;
    bool _bonusLevel = false;
    Constants::Palette _levelPalette = Constants::Palette::Palette1;
    engine::Transform* _end = nullptr;  // a child of this level
};

}  // namespace game
