/*
 * Turns plain layouts into the JSON text of a level, a vehicle and a controller object. The level
 * and the driving vehicle are assembled as Json values and dumped at the end, while the bare
 * vehicle and the controller are written as raw text. Objects refer to each other by
 * slash-separated name paths, so a child's name and the links that mention it have to change
 * together. Keys keep their insertion order because the Json alias is the ordered variant.
 */
#include "support/WorldContent.h"

#include <nlohmann/json.hpp>

#include "support/GameScenario.h"

namespace testing_support {

using Json = nlohmann::ordered_json;

namespace {

Json Vec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

Json Marker(const MarkerLayout& marker) {
    Json object = {{"name", marker.name}};
    // The key is written only for inactive markers; active ones leave it out.
    if (!marker.active)
        object["active"] = false;
    object["position"] = Vec(marker.position);
    object["components"] = Json::array({{{"type", "SPoint"}}});
    return object;
}

// The links start with the cannon's own name, not the vehicle's: Cannon10 gets
// "Cannon10/Recoil/Mount/LauncherP". Renaming a node in the child tree below means changing these
// paths too.
Json Cannon(const CannonModel& cannon) {
    return {{"name", cannon.name},
            {"active", cannon.shown},
            {"components", Json::array({{{"type", "Cannon"},
                                         {"power", cannon.power},
                                         {"range", cannon.range},
                                         {"launcherP", cannon.name + "/Recoil/Mount/LauncherP"},
                                         {"body", cannon.name + "/Body"}}})},
            {"children", Json::parse(R"([{"name": "Body"},
               {"name": "Recoil", "children": [{"name": "Mount", "children": [
                 {"name": "LauncherP", "children": [{"name": "Placeholder"}]}]}]}])")}};
}

}  // namespace

std::string LevelJson(const LevelLayout& layout, bool inScene) {
    // Prefix for every link in the level. For a level named Level0 the spline link is
    // "Level0/Track" in a scene and plain "Track" in a template.
    const std::string at = inScene ? layout.name + "/" : "";
    Json level = {{"name", layout.name}};
    Json component = {{"type", "Level"}};
    Json children = Json::array();
    // The track, the camera rig and both links to them are written together or not at all, so no
    // link points at an absent child.
    if (!layout.track.empty()) {
        component["camPivot"] = at + "CamRig/Pivot";
        component["mainSpline"] = at + "Track";
        Json points = Json::array();
        for (glm::vec3 point : layout.track)
            points.push_back(Vec(point));
        children.push_back(
            {{"name", "Track"},
             {"components", Json::array({{{"type", "SplineComputer"}, {"points", points}}})}});
        children.push_back(
            {{"name", "CamRig"},
             {"components", Json::array({{{"type", "SplineFollower"}, {"spline", at + "Track"}}})},
             {"children",
              Json::array({{{"name", "Pivot"}, {"position", Vec(layout.cameraPivot)}}})}});
    }
    // Tests whether a speed was given, not its value, so an explicit 0 is still written.
    if (layout.levelSpeed)
        component["levelSpeed"] = *layout.levelSpeed;
    if (layout.startLine) {
        component["startCollider"] = at + "Start";
        children.push_back(
            {{"name", "Start"},
             {"tag", "LevelStart"},
             {"position", Vec({layout.startLine->x, 0.5f, 0.0f})},
             {"components", Json::array({{{"type", "BoxCollider"},
                                          {"isTrigger", true},
                                          {"size", Vec(layout.startLine->size)}}})}});
    }
    Json markers = Json::array();
    for (const MarkerLayout& marker : layout.markers)
        markers.push_back(Marker(marker));
    // Ungrouped markers become direct children in layout order, after the track, rig and start
    // trigger; a named group is created even when there are no markers.
    if (layout.markerGroup.empty()) {
        for (Json& marker : markers)
            children.push_back(std::move(marker));
    } else {
        children.push_back({{"name", layout.markerGroup}, {"children", markers}});
    }
    // Each extra must be one complete JSON value, since parse throws on malformed text.
    for (const std::string& extra : layout.extraChildren)
        children.push_back(Json::parse(extra));
    // Component is copied here, so every field has to be set on it before this point.
    level["components"] = Json::array({component});
    level["children"] = children;
    return level.dump();
}

std::string VehicleJson(const VehicleContentLayout& layout) {
    // The bare vehicle ignores the speeds and the cannon list.
    if (!layout.driving) {
        return R"({"name": "Vehicle",
          "components": [{"type": "SplineFollower"}, {"type": "Player"}]})";
    }
    Json children = Json::parse(R"([
      {"name": "WheelL", "components": [{"type": "ETFXRotation"}]},
      {"name": "WheelR", "active": false, "components": [{"type": "ETFXRotation"}]},
      {"name": "Launcher",
       "components": [{"type": "LauncherFPS", "launchPoint": "Launcher/Muzzle"}],
       "children": [{"name": "Muzzle"}]}])");
    for (const CannonModel& cannon : layout.cannons)
        children.push_back(Cannon(cannon));
    Json vehicle = {
        {"name", "Vehicle"},
        {"components",
         Json::array({{{"type", "Player"},
                       {"dragSpeed", layout.dragSpeed},
                       {"fireSpeed", layout.fireSpeed}},
                      {{"type", "SplineFollower"}, {"follow", true}},
                      {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                      {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                      {{"type", "PlayerEvents"}}})},
        {"children", children}};
    return vehicle.dump();
}

// Both arguments are pasted in unescaped. The fields must hold at least one member, because the
// text before them already ends in a comma.
std::string ControllerJson(const std::string& objectName, const std::string& fields) {
    return R"({"name": ")" + objectName + R"(", "components": [{"type": "GameController",
      "playerPrefab": ")" +
           kTestVehicleTemplate + R"(", "endPrefab": ")" + GameScenario::kFinishTemplate +
           R"(", )" + fields + "}]}";
}

}  // namespace testing_support
