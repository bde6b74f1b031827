#pragma once

#include <string_view>

namespace game {

// Templates that levels are built from, by asset name (the file under content/ without
// ".json"). The level tool writes them into levels; tests and the validator load them.
struct TemplateNames {
    TemplateNames() = delete;

    static constexpr std::string_view kVehicle = "templates/Vehicle";
    static constexpr std::string_view kFinish = "templates/Finish";
    static constexpr std::string_view kGate = "templates/Gate";
    static constexpr std::string_view kGateLeft = "templates/GateLeft";
    static constexpr std::string_view kGateRight = "templates/GateRight";
    static constexpr std::string_view kPowerBox = "templates/PowerBox";
    static constexpr std::string_view kPowerBoxSpeed = "templates/PowerBoxSpeed";
    // The red brick; other colours append their colour name ("templates/BrickBlue").
    static constexpr std::string_view kBrick = "templates/Brick";
};

}  // namespace game
