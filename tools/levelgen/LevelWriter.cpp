/*
 * Turns a level description into a JSON tree of named objects, and that tree into text. WriteLevel
 * lays out the track once and hands it to a chain of builders, which place their objects by
 * distance along the curve and sideways offset, then return a named group for the root. Objects
 * refer to one another by path, such as "Markers/StopFiring" or "CamRig/Pivot", so a name changed
 * in one builder must be changed wherever a path uses it. The JSON type keeps keys in insertion
 * order, so the order of assignments is the order in the stored text. FormatLevel works on the
 * finished tree alone and knows nothing of tracks or levels.
 */
#include "LevelWriter.h"

#include <array>
#include <cmath>
#include <string>

#include "GatePairs.h"
#include "engine/content/EnumInfo.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"
#include "game/words/TemplateNames.h"

namespace levelgen {

namespace {

using json = nlohmann::ordered_json;
using M = LevelMetrics;
using game::Constants;
using game::GameLayers;
using game::Tag;
using game::TemplateNames;

constexpr float kRoadPiece = 3.0f;   // metres of road per ground box
constexpr float kRoadBehind = 9.0f;  // road before the first point (the camera starts there)
constexpr float kTriggerAcross = 7.0f;
constexpr float kTriggerHeight = 3.0f;
constexpr float kTriggerDepth = 0.4f;
// The camera rig's pivot, behind and above the point its follower rides: the camera's close
// pose at the finish is taken from the pivot.
constexpr glm::vec3 kCameraPivot{0.0f, 0.5f, -2.5f};

// Three decimals are plenty for placement and keep the files short and stable.
double Round(float v) {
    // Widening to double before rounding is what keeps the text short: 0.2f is about 0.200000003
    // as a double, becomes 200 after scaling and rounding, and comes out as plain 0.2.
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // -0.0004 rounds to -0.0, which compares equal to 0.0 and so is replaced by the positive zero.
    return r == 0.0 ? 0.0 : r;  // no "-0"
}
json Vec(glm::vec3 v) {
    return json::array({Round(v.x), Round(v.y), Round(v.z)});
}
json Yaw(float degrees) {
    return json::array({0, Round(degrees), 0});
}

// Builders that never guess: brace lists of JSON are ambiguous between objects and arrays.
using Field = std::pair<const char*, json>;
// Keys keep the order of the list. A key given twice keeps its first place and takes the last
// value.
json Obj(std::initializer_list<Field> fields) {
    json object = json::object();
    for (const Field& f : fields)
        object[f.first] = f.second;
    return object;
}
// A single item still gives an array of one, which a plain JSON brace list would not make obvious.
json List(std::initializer_list<json> items) {
    json array = json::array();
    for (const json& item : items)
        array.push_back(item);
    return array;
}

// Looks the value up in the engine's table for the enum. A value without an entry is written as
// its decimal number in a string, so it stays visible in the output.
template <class E>
std::string EnumName(E value) {
    for (const engine::EnumEntry& e : engine::EnumInfo<E>::entries) {
        if (e.value == static_cast<int32_t>(value))
            return std::string(e.name);
    }
    return std::to_string(static_cast<int32_t>(value));
}

// Returns a component array with the filter first and the renderer second; callers that need
// another component insert it at the front. The shadow key is written only to turn shadows off,
// which keeps the common case short.
json Mesh(const char* mesh, const std::string& material, bool castShadows = true) {
    json renderer = Obj({{"type", "MeshRenderer"}, {"material", material}});
    if (!castShadows)
        renderer["castShadows"] = false;
    return List({Obj({{"type", "MeshFilter"}, {"mesh", mesh}}), renderer});
}

json Placed(const std::string& name, glm::vec3 position, float yaw) {
    return Obj({{"name", name}, {"position", Vec(position)}, {"rotation", Yaw(yaw)}});
}

// A solid box of ground whose top face is at `top`: `size` is (across, along) the track.
json GroundBox(const std::string& name, const TrackPose& pose, glm::vec2 size, float top,
               float thickness, const std::string& material) {
    // The box is centred half its thickness below `top`, and the pose's own height is ignored. For
    // the road, top 0.2 and thickness 1.01 put the centre at -0.305, so the underside meets the
    // grass at -0.81.
    json box =
        Placed(name, {pose.position.x, top - 0.5f * thickness, pose.position.z}, pose.yawDegrees);
    box["tag"] = game::TagName(Tag::Ground);
    box["layer"] = game::LayerName(GameLayers::kGround);
    // The scale carries the whole size, with X across the track, Y up and Z along it; the collider
    // added below therefore stays a 1 by 1 by 1 box.
    box["scale"] = Vec({size.x, thickness, size.y});
    json components = Mesh("Cube", material);
    components.insert(components.begin(),
                      Obj({{"type", "BoxCollider"}, {"size", json::array({1, 1, 1})}}));
    box["components"] = components;
    return box;
}

// A trigger across the track, tagged for the vehicle's relay.
json Marker(const std::string& name, Tag tag, const TrackPose& pose, bool enabled) {
    json marker = Placed(name, pose.position, pose.yawDegrees);
    marker["tag"] = game::TagName(tag);
    marker["layer"] = game::LayerName(GameLayers::kTrigger);
    // The centre is lifted by half the height so the trigger stands on the pose instead of
    // straddling it: 3 high, centre at 1.5, it covers 0 to 3.
    json collider = Obj({{"type", "BoxCollider"},
                         {"isTrigger", true},
                         {"center", Vec({0.0f, 0.5f * kTriggerHeight, 0.0f})},
                         {"size", Vec({kTriggerAcross, kTriggerHeight, kTriggerDepth})}});
    // Like the shadow key, this is written only when it differs from the usual case; of the
    // markers, LevelStart alone is written disabled.
    if (!enabled)
        collider["enabled"] = false;
    marker["components"] = List({collider});
    return marker;
}

// The brick colour of a structure: its own, or the palette's for walls and towers. Each pair
// stands out from its palette's ground (content/materials/PaletteN) and from each other.
std::string BrickTemplate(const StructureSource& s, Constants::Palette palette) {
    static constexpr std::array<std::array<const char*, 2>, 5> kPalettes{{
        {"Red", "Blue"},     // summer green
        {"Blue", "Purple"},  // autumn straw and orange crowns
        {"Purple", "Teal"},  // desert sand
        {"Red", "Orange"},   // snow
        {"Yellow", "Teal"},  // dusk violet
    }};
    std::string color = s.color;
    if (color.empty()) {
        // The remainder keeps the index inside the table: a palette value of 6 would use row 1. A
        // palette added to the enum needs its own row here, or it shares the colours of an earlier
        // one.
        const auto& colors = kPalettes[static_cast<size_t>(palette) % kPalettes.size()];
        // Column 0 is for walls, column 1 for every other kind.
        color = colors[s.kind == StructureSource::Kind::Wall ? 0 : 1];
    }
    const std::string red(TemplateNames::kBrick);
    // Red is the base template and has no suffix; the other colours are appended to its name, so a
    // colour in the description has to match the end of a template's name.
    return color == "Red" ? red : red + color;
}

json Group(const char* name, json children) {
    return Obj({{"name", name}, {"children", std::move(children)}});
}

json Track(const TrackLayout& track) {
    json points = json::array();
    for (const engine::SplinePoint& p : track.SplinePoints())
        points.push_back(Vec(p.position));
    // The root's "mainSpline" and the camera rig's "spline" both find the curve by this name.
    return Obj({{"name", "Track"},
                {"components",
                 List({Obj({{"type", "SplineComputer"}, {"points", points}}),
                       Obj({{"type", "SplineSetup"}, {"stopFiring", "Markers/StopFiring"}})})}});
}

json Points(const TrackLayout& track) {
    json children = json::array();
    for (size_t i = 0; i < track.Markers().size(); ++i) {
        // The points are named P0, P1 and so on in the order of the track's markers, counting from
        // 0 unlike turns and gates.
        json marker = Obj({{"name", "P" + std::to_string(i)},
                           {"position", Vec(track.Markers()[i])},
                           {"scale", 0.4}});
        json components = Mesh("Sphere", "Marker", false);
        components.insert(components.begin(), Obj({{"type", "SPoint"}}));
        marker["components"] = components;
        children.push_back(marker);
    }
    return Group("Points", children);
}

json Markers(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    json start = Marker("LevelStart", Tag::LevelStart, track.At(level.start), false);
    // The line is a child of the trigger, so it follows the marker's position and heading. It is
    // 0.01 thick with its centre 0.005 above the road top, so it lies on the surface without
    // sharing a face with it. Its width is 6.4 - 0.4 = 6.0, which leaves 0.2 free at each edge.
    start["children"] = List({Obj({{"name", "Line"},
                                   {"position", Vec({0.0f, M::kRoadTop + 0.005f, 0.0f})},
                                   {"scale", Vec({M::kRoadWidth - 0.4f, 0.01f, 0.4f})},
                                   {"components", Mesh("Cube", "StartLine", false)}})});
    children.push_back(start);
    for (size_t i = 0; i < level.turns.size(); ++i)
        children.push_back(
            Marker("Turn" + std::to_string(i + 1), Tag::Turn, track.At(level.turns[i]), true));
    // The nearest point on the curve supplies only the heading. The position is then put back to
    // the exact stop point, which need not lie on the curve.
    TrackPose stop = track.At(track.DistanceNearest(track.StopFiringPosition()));
    stop.position = track.StopFiringPosition();
    children.push_back(Marker("StopFiring", Tag::StopFiring, stop, true));
    children.push_back(
        Marker("LevelEnd", Tag::LevelEnd, track.At(track.Length() - M::kEndMargin), true));
    return Group("Markers", children);
}

json Ground(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    // One field of grass under everything, the finish lane included.
    glm::vec3 low(1e9f), high(-1e9f);
    // The limits start inverted, so the first marker sets both of them and later ones only widen
    // the box.
    for (const glm::vec3& m : track.Markers()) {
        low = glm::min(low, m);
        high = glm::max(high, m);
    }
    TrackPose field;
    // The centre moves by half the finish lane so that the added length falls wholly on the +X
    // side. With the size below, the grass reaches 30 before the lowest X and 80 + 30 = 110 past
    // the highest, and 40 beyond the markers on either side in Z. Shift and size must change
    // together.
    field.position = 0.5f * (low + high) + glm::vec3(0.5f * M::kFinishLane, 0.0f, 0.0f);
    field.yawDegrees = 0.0f;
    const glm::vec2 fieldSize(high.x - low.x + M::kFinishLane + 60.0f, high.z - low.z + 80.0f);
    children.push_back(GroundBox("Grass", field, fieldSize, M::kGrassTop, 1.0f,
                                 game::Level::PaletteMaterial(level.palette, "Grass")));

    // The road: boxes along the curve, from a little behind the first point to the last.
    const float roadThickness = M::kRoadTop - M::kGrassTop;
    const TrackPose first = track.At(0.0f);
    TrackPose behind = first;
    // The centre sits 4.5 behind the first point and the box is 9.1 long, so it ends 0.05 past
    // that point and overlaps the first road piece.
    behind.position = first.position - first.forward * (0.5f * kRoadBehind);
    children.push_back(GroundBox("Road", behind, {M::kRoadWidth, kRoadBehind + 0.1f}, M::kRoadTop,
                                 roadThickness, "Road"));
    for (float s = 0.0f; s < track.Length(); s += kRoadPiece) {
        // The last piece is cut to what remains. A track of length 10 gives pieces of 3, 3, 3 and
        // 1, the last one centred at 9.5.
        const float piece = std::min(kRoadPiece, track.Length() - s);
        const TrackPose mid = track.At(s + 0.5f * piece);
        // Each box is straight and takes its heading from the middle of its stretch, so on a bend
        // the outer corners of neighbours would part. The extra 0.15 makes them overlap by 0.075
        // at each end; the top faces stay level because all share kRoadTop.
        children.push_back(GroundBox("Road", mid, {M::kRoadWidth, piece + 0.15f}, M::kRoadTop,
                                     roadThickness, "Road"));
    }
    for (const GroundSource& g : level.ground) {
        // The description gives the size as (along, across) while GroundBox wants (across, along),
        // hence the swap. The thickness reaches down to the grass, so `top` has to lie above
        // kGrassTop for the box to have a positive height.
        children.push_back(GroundBox(g.name, track.At(g.at, g.side), {g.size.y, g.size.x}, g.top,
                                     g.top - M::kGrassTop,
                                     game::Level::PaletteMaterial(level.palette, "GrassDark")));
    }
    return Group("Ground", children);
}

// Painted lines and kerbs on the road: looks only, no colliders.
json RoadMarks(const TrackLayout& track) {
    json children = json::array();
    int index = 0;
    // Only whole pieces get marks: a track of length 10 has dashes at 1.5, 4.5 and 7.5 and none on
    // the last metre.
    for (float s = 0.0f; s + kRoadPiece <= track.Length(); s += kRoadPiece, ++index) {
        const TrackPose mid = track.At(s + 0.5f * kRoadPiece);
        // The dash is 0.01 thick and its centre is 0.004 above the road, so it sinks 0.001 into
        // the surface and shows 0.009 above it.
        json dash = Placed("Dash", mid.position + glm::vec3(0.0f, M::kRoadTop + 0.004f, 0.0f),
                           mid.yawDegrees);
        dash["scale"] = Vec({0.14f, 0.01f, 1.4f});
        dash["components"] = Mesh("Cube", "RoadLine", false);
        children.push_back(dash);
        for (float side : {-1.0f, 1.0f}) {
            // The edge is asked from the track at half the road width, 3.2 to either side, so
            // kerbs follow a bend as the road does. Each is a little longer than a piece to
            // overlap the next.
            const TrackPose edge = track.At(s + 0.5f * kRoadPiece, side * 0.5f * M::kRoadWidth);
            json kerb = Placed("Kerb", edge.position + glm::vec3(0.0f, M::kRoadTop + 0.03f, 0.0f),
                               edge.yawDegrees);
            kerb["scale"] = Vec({0.22f, 0.06f, kRoadPiece + 0.02f});
            // Both kerbs of a piece share one index, so the stripes alternate along the road and
            // match across it.
            kerb["components"] = Mesh("Cube", index % 2 == 0 ? "Curb" : "RoadLine", false);
            children.push_back(kerb);
        }
    }
    return Group("RoadMarks", children);
}

std::string Description(Constants::GateType type) {
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when a gate type is added. Until it has a case, its text is empty.
    switch (type) {
        case Constants::GateType::GainFireRate:
        case Constants::GateType::GainRange:
            return "+50%";
        case Constants::GateType::LoseFireRate:
        case Constants::GateType::LoseRange:
            return "-33%";
        case Constants::GateType::GainPower:
            return "+1";
        case Constants::GateType::LosePower:
            return "-1";
    }
    return "";
}

// Selects the panel, sign and sign colour together in GateObject. A type not listed here is shown
// as a loss, so a new gain must be added.
bool IsGain(Constants::GateType type) {
    return type == Constants::GateType::GainFireRate || type == Constants::GateType::GainPower ||
           type == Constants::GateType::GainRange;
}

// An override of one component's fields on a child of a template instance.
json Patch(json component) {
    return Obj({{"components", List({std::move(component)})}});
}

json GateObject(std::string_view templ, const std::string& name, const TrackPose& pose,
                Constants::GateType type, const GateSource& source) {
    json gate = Obj({{"template", templ},
                     {"name", name},
                     {"position", Vec(pose.position)},
                     {"rotation", Yaw(pose.yawDegrees)}});
    // The gate's own field "type" shares its name with the entry's class key.
    json fields = Obj({{"type", "Gate"}, {"fields", Obj({{"type", EnumName(type)}})}});
    // The movement keys sit beside the component's class key; only the gate's own type needs the
    // nested "fields" object. A gate that stands still gets none of them.
    if (source.moving) {
        fields["moving"] = true;
        fields["moveD"] = EnumName(source.moveDirection);
        fields["moveA"] = Round(source.moveDistance);
        fields["moveDuration"] = Round(source.moveDuration);
    }
    gate["components"] = List({fields});
    const bool gain = IsGain(type);
    // The keys are names of children inside the gate templates, and each patch names the component
    // it changes. Renaming a child in a template means renaming it here too.
    gate["overrides"] =
        Obj({{"Description", Patch(Obj({{"type", "TextMesh"}, {"text", Description(type)}}))},
             {"Panel",
              Patch(Obj({{"type", "MeshRenderer"}, {"material", gain ? "GateGain" : "GateLose"}}))},
             {"Sign", Patch(Obj({{"type", "SpriteRenderer"},
                                 {"sprite", gain ? "SignUp" : "SignDown"},
                                 {"color", gain ? "#D8FFE8E0" : "#FFE0DAE0"}}))}});
    return gate;
}

json Gates(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    // Numbers are given after pairing, so they follow this list and not the one in the
    // description. The two halves of a pair share a number, as in Gate3Left and Gate3Right.
    const std::vector<GateSource> gates = PairSideBySideGates(level.gates);
    for (size_t i = 0; i < gates.size(); ++i) {
        const GateSource& g = gates[i];
        const TrackPose pose = track.At(g.at, g.side);
        const std::string n = std::to_string(i + 1);
        if (g.type) {
            children.push_back(GateObject(TemplateNames::kGate, "Gate" + n, pose, *g.type, g));
        } else {
            // A gate without a single type must have both `left` and `right` set, since both are
            // dereferenced. The halves get the same pose and the same movement; only template,
            // name and type differ.
            children.push_back(
                GateObject(TemplateNames::kGateLeft, "Gate" + n + "Left", pose, *g.left, g));
            children.push_back(
                GateObject(TemplateNames::kGateRight, "Gate" + n + "Right", pose, *g.right, g));
        }
    }
    return Group("Gates", children);
}

json PowerBoxes(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    for (size_t i = 0; i < level.powerBoxes.size(); ++i) {
        const PowerBoxSource& b = level.powerBoxes[i];
        const TrackPose pose = track.At(b.at, b.side, M::kRoadTop);
        const bool speed = b.powerUp == Constants::PowerUp::Speed;
        json box =
            Obj({{"template", speed ? TemplateNames::kPowerBoxSpeed : TemplateNames::kPowerBox},
                 {"name", "PowerBox" + std::to_string(i + 1)},
                 {"position", Vec(pose.position)},
                 {"rotation", Yaw(pose.yawDegrees)}});
        // Speed has a template of its own, while Shield is the plain box with one field changed.
        // Any other power-up is written as the plain box without an override.
        if (b.powerUp == Constants::PowerUp::Shield)
            box["components"] = List({Obj({{"type", "PowerBox"}, {"powerUp", "Shield"}})});
        children.push_back(box);
    }
    return Group("PowerBoxes", children);
}

json Structure(const StructureSource& s, size_t index, const LevelSource& level,
               const TrackLayout& track) {
    const bool wall = s.kind == StructureSource::Kind::Wall;
    const TrackPose pose = track.At(s.at, s.side);
    // The number is the place in the whole list, shared by both kinds: a wall followed by a tower
    // gives Wall1 and Tower2.
    json structure = Placed((wall ? "Wall" : "Tower") + std::to_string(index + 1), pose.position,
                            pose.yawDegrees);
    structure["components"] =
        List({Obj({{"type", "Structure"}, {"facingDir", EnumName(s.facing)}})});
    const std::string brick = BrickTemplate(s, level.palette);
    // A tower is square in plan, so its depth setting is not read.
    const int depth = wall ? s.depth : s.width;
    json bricks = json::array();
    int n = 0;
    for (int row = 0; row < s.height; ++row) {
        for (int along = 0; along < depth; ++along) {
            for (int across = 0; across < s.width; ++across) {
                // Subtracting half of (count - 1) centres the bricks on the structure: three
                // across sit at -0.5, 0 and 0.5, two at -0.25 and 0.25. The lowest row has its
                // centre at 0.2 + 0.25 = 0.45, so it rests on the road top.
                const glm::vec3 local(
                    (static_cast<float>(across) - 0.5f * static_cast<float>(s.width - 1)) *
                        M::kBrickSize,
                    M::kRoadTop + (static_cast<float>(row) + 0.5f) * M::kBrickSize,
                    (static_cast<float>(along) - 0.5f * static_cast<float>(depth - 1)) *
                        M::kBrickSize);
                // Bricks are numbered from 0, across first, then along, then up. A wall 4 wide, 1
                // deep and 3 high has Brick0 to Brick11, and its second row starts at Brick4.
                bricks.push_back(Obj({{"template", brick},
                                      {"name", "Brick" + std::to_string(n++)},
                                      {"position", Vec(local)}}));
            }
        }
    }
    structure["children"] = bricks;
    return structure;
}

json Structures(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    for (size_t i = 0; i < level.structures.size(); ++i)
        children.push_back(Structure(level.structures[i], i, level, track));
    return Group("Structures", children);
}

json TreeObject(glm::vec3 at, float yaw, float size, Constants::Palette palette) {
    auto material = [palette](const char* part) {
        return game::Level::PaletteMaterial(palette, part);
    };
    json tree = Placed("Tree", at, yaw);
    // One number scales the tree evenly. The parts below are placed relative to the tree, so they
    // keep their proportions at any size.
    tree["scale"] = Round(size);
    tree["children"] = List({Obj({{"name", "Trunk"},
                                  {"position", Vec({0.0f, 0.6f, 0.0f})},
                                  {"scale", Vec({0.3f, 0.6f, 0.3f})},
                                  {"components", Mesh("Cylinder", material("Trunk"))}}),
                             Obj({{"name", "Crown"},
                                  {"position", Vec({0.0f, 1.8f, 0.0f})},
                                  {"scale", 1.6},
                                  {"components", Mesh("Sphere", material("Leaves"))}}),
                             Obj({{"name", "Top"},
                                  {"position", Vec({0.1f, 2.55f, 0.05f})},
                                  {"scale", 1.05},
                                  {"components", Mesh("Sphere", material("LeavesLight"))}})});
    return tree;
}

// Trees on the grass either side of the road, from the description's seed.
json Scenery(const LevelSource& level, const TrackLayout& track) {
    json children = json::array();
    // Unsigned arithmetic wraps by definition, so any seed is valid. The multiplier spreads
    // neighbouring seeds apart, and the added 1 makes seed 0 start from 1.
    uint32_t state = level.scenerySeed * 2654435761u + 1u;
    auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;  // a plain LCG: the same trees on every platform
        // Dropping the low 8 bits leaves 24, which a float holds exactly, and 16777216 is 2 to the
        // 24th, so the fraction is at least 0 and below 1. A state of 2147483648 gives 8388608 /
        // 16777216 = 0.5.
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    const glm::vec3 end = track.Markers().back();
    int placed = 0;
    // The cap of 20 attempts per tree ends the loop on a track that leaves little room; the level
    // then simply has fewer trees than asked for.
    for (int attempt = 0; placed < level.trees && attempt < level.trees * 20; ++attempt) {
        const float at = next(-6.0f, track.Length());
        const float side = (next(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f) * next(6.0f, 15.0f);
        const TrackPose pose = track.At(at, side);
        // The offset is taken from one stretch, but a winding track may pass close by with
        // another, so the distance is checked against the nearest point of the whole curve. The
        // limit of 5.5 clears the road's half width of 3.2.
        const glm::vec3 nearest = track.At(track.DistanceNearest(pose.position)).position;
        // The finish lane runs on in +X from the last point, beyond the curve, so the distance
        // check cannot guard it. This keeps a strip free, 5 to either side in Z and starting 3
        // before the end.
        const bool onLane =
            pose.position.x > end.x - 3.0f && std::abs(pose.position.z - end.z) < 5.0f;
        // A rejected attempt has already drawn numbers, and yaw and size are drawn only for
        // accepted ones. Any change to these limits therefore moves the trees that follow as well.
        if (glm::length(nearest - pose.position) < 5.5f || onLane)
            continue;
        const float yaw = next(0.0f, 360.0f);
        const float size = next(0.8f, 1.35f);
        children.push_back(
            TreeObject({pose.position.x, M::kGrassTop, pose.position.z}, yaw, size, level.palette));
        ++placed;
    }
    return Group("Scenery", children);
}

}  // namespace

json WriteLevel(const LevelSource& level) {
    const TrackLayout track(level.track);
    json root = Obj({{"name", level.name}});
    // These paths are resolved by name against the children added below, so they must match the
    // names given by Track, Markers and the camera rig.
    root["components"] = List({Obj({{"type", "Level"},
                                    {"camPivot", "CamRig/Pivot"},
                                    {"levelSpeed", Round(level.levelSpeed)},
                                    {"mainSpline", "Track"},
                                    {"startCollider", "Markers/LevelStart"},
                                    {"_levelPalette", EnumName(level.palette)}})});
    json children = json::array();
    children.push_back(Track(track));
    children.push_back(Points(track));
    children.push_back(
        Obj({{"name", "CamRig"},
             {"components", List({Obj({{"type", "SplineFollower"}, {"spline", "Track"}})})},
             {"children", List({Obj({{"name", "Pivot"}, {"position", Vec(kCameraPivot)}})})}}));
    children.push_back(Markers(level, track));
    children.push_back(Ground(level, track));
    children.push_back(RoadMarks(track));
    children.push_back(Gates(level, track));
    children.push_back(PowerBoxes(level, track));
    children.push_back(Structures(level, track));
    children.push_back(Scenery(level, track));
    root["children"] = children;
    return root;
}

std::string FormatLevel(const json& level) {
    // Objects with children open over several lines, one key per line; every other object
    // (a brick, a road piece, a component) stays on one line, so a diff shows what moved.
    std::string out;
    // A lambda cannot call itself by name while its type is being deduced, so it is passed in as
    // `self`. It writes no line break after the closing brace, which lets the caller put a comma
    // there.
    auto write = [&](auto& self, const json& object, int indent) -> void {
        const std::string pad(static_cast<size_t>(indent + 2), ' ');
        out += "{\n";
        size_t i = 0;
        for (auto it = object.begin(); it != object.end(); ++it, ++i) {
            // Dumping the key as a JSON string supplies the quotes and any escapes.
            out += pad + json(it.key()).dump() + ": ";
            // An empty list fails this test and is written as [] on the key's own line.
            if (it.key() == "children" && it->is_array() && !it->empty()) {
                out += "[\n";
                for (size_t c = 0; c < it->size(); ++c) {
                    const json& child = (*it)[c];
                    out += pad + "  ";
                    // Only the presence of a "children" key opens an object. The list's brackets
                    // sit two deeper than the object and its items two deeper again, hence indent
                    // + 4: the root's keys are at 2, its children at 4 and their keys at 6.
                    if (child.is_object() && child.contains("children"))
                        self(self, child, indent + 4);
                    else
                        out += child.dump();
                    out += c + 1 < it->size() ? ",\n" : "\n";
                }
                out += pad + "]";
            } else {
                out += it->dump();
            }
            out += i + 1 < object.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    };
    write(write, level, 0);
    return out + "\n";
}

}  // namespace levelgen
