#pragma once

// The content the test world writes for the game to load: a level laid out as the game's levels
// are, the test vehicle as a template and the controller's object, each from a plain layout.
// GameWorld loads a level straight into its scene or hands it to the controller as a level file;
// either way one function writes it.
//
//   LevelLayout layout{.name = "Level0", .track = {{-7, 0, 0}, {53, 0, 0}}};
//   layout.markers = {{"P0", {-7, 0, 0}}, {"P1", {53, 0, 0}}};
//   game.AddContentFile("Levels/Level0.json", LevelJson(layout));

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testing_support {

// A track marker (the game's SPoint); the level's last active one is where the finish stands.
struct MarkerLayout {
    std::string name{};
    glm::vec3 position{0.0f};
    bool active = true;
};

// The trigger the vehicle stops at before the first drag, across the track at x.
struct StartLineLayout {
    float x = 0.0f;
    glm::vec3 size{1.0f, 2.0f, 6.0f};
};

struct LevelLayout {
    std::string name = "Level";
    // The spline the vehicle and the camera rig follow; without points the level has no track
    // (nor camera rig) and is only a place with markers.
    std::vector<glm::vec3> track{};
    // The camera pivot, a child of the rig that follows the track, at this offset.
    glm::vec3 cameraPivot{0.0f};
    std::optional<StartLineLayout> startLine{};
    std::vector<MarkerLayout> markers{};
    std::string markerGroup{};  // when named, the markers sit under one object of that name
    std::optional<float> levelSpeed{};
    std::vector<std::string> extraChildren{};  // further children of the level, as JSON
};

// The level as a file: as a template (links start at its root) or, with `inScene`, as an object
// of a scene file (links start at the top of the scene, so with the level's name).
std::string LevelJson(const LevelLayout& layout, bool inScene = false);

// One cannon model of a vehicle: Body (the barrel the finish tilts), then
// Recoil/Mount/LauncherP/Placeholder, the recoil part being Recoil.
struct CannonModel {
    std::string name = "Cannon";
    int power = 0;
    int range = 0;
    bool shown = true;
};

// The test vehicle as a template. A bare one is a Player on a spline follower; a driving one
// follows the track with a kinematic 1 m box and its contact relay, two wheels (the second
// hidden), a launcher and the cannon models in the order given.
struct VehicleContentLayout {
    bool driving = false;
    float dragSpeed = 0.0f;  // driving vehicles only
    float fireSpeed = 0.5f;  // driving vehicles only
    std::vector<CannonModel> cannons{};
};

std::string VehicleJson(const VehicleContentLayout& layout);

// The template name both of the above are filed under when the controller spawns them.
constexpr const char* kTestVehicleTemplate = "templates/TestVehicle";

// The controller's object as content writes it: a GameController that spawns the test vehicle
// and the test world's finish, with the further fields given (JSON members, comma separated).
std::string ControllerJson(const std::string& objectName, const std::string& fields);

}  // namespace testing_support
