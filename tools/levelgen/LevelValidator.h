#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "GateSteps.h"
#include "LevelProblem.h"
#include "game/GameContent.h"
#include "game/words/TemplateNames.h"

namespace levelgen {

// Checks level templates against what the game's code expects of a level, through the real
// content loader: the file must load with no content error, and its object tree (built in a
// scratch scene that never wakes) must hold
//   - a Level at the root with its camera pivot, main spline and start trigger set;
//   - the start trigger tagged "LevelStart", a trigger, switched off in the data;
//   - at least three active SPoint markers, and the main spline's points on them in order;
//   - the stop-fire marker of the spline's SplineSetup tagged "StopFiring", at marker n-3
//     moved 3.5 back in x; a "LevelEnd" trigger near the last marker; "Turn" triggers;
//   - bricks tagged "Brick" on layer "Obstacle", direct children of their Structure, with a
//     solid collider, mass 1, position frozen in x and z and rotation frozen, and a
//     ConstantForce;
//   - ground on layer "Ground" tagged "Ground", solid and static;
//   - gates and power boxes laid out as their code reads them, and any two gates side by
//     side on the track (less than 2 m apart along it) each other's partners;
//   - the camera pivot carried by a follower of the main spline;
//   - every cannon step pair the gates can reach shown by a model of the vehicle, within its
//     launcher's tables;
//   - every power box followed by something to shoot while its power-up lasts (a box picked
//     up with nothing in the cannon's reach is wasted).
// It warns, without calling the level wrong, about a stretch of the track where the cannon
// has nothing to shoot for longer than kLongestIdle seconds at the level's speed.
class LevelValidator {
public:
    static constexpr float kLongestIdle = 3.0f;  // seconds of driving with nothing to shoot

    explicit LevelValidator(game::GameContent& content) : _content(content) {}

    // The vehicle every level is played with; problems loading it are reported once, against
    // the first level checked.
    void SetVehicle(std::string vehicleTemplate) { _vehicleName = std::move(vehicleTemplate); }

    // Checks the level template of that asset name ("Levels/Level0"), adding what is wrong to
    // `problems` and, when `warnings` is given, what is doubtful to it.
    void Check(std::string_view levelName, LevelProblems& problems,
               LevelProblems* warnings = nullptr);

private:
    struct Vehicle {
        std::set<CannonSteps> models;
        int powerSteps = 0;  // entries of the launcher's per-power tables
        float reach = 0.0f;  // metres ahead where the first cannon's balls come down
    };
    const Vehicle* LoadVehicle(LevelProblems& problems);

    game::GameContent& _content;
    std::string _vehicleName{game::TemplateNames::kVehicle};
    std::optional<Vehicle> _vehicle;
    bool _vehicleTried = false;
};

}  // namespace levelgen
