/*
 * Checks the path a level takes from its description to a validated file: ParseLevelSource reads
 * the description, WriteLevel turns it into level JSON, FormatLevel into text, and LevelValidator
 * checks that level through a GameContent session. Most tests start from a committed description
 * or a short inline one, place the result as "Levels/Test" over the real content and look for
 * parts of the reported lines. The fault table damages a generated Level0 in one way per row. The
 * last test calls the gate arithmetic directly, without any files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "GateSteps.h"
#include "LevelSource.h"
#include "LevelValidator.h"
#include "LevelWriter.h"
#include "game/GameContent.h"
#include "support/GameFixture.h"

namespace {

using levelgen::LevelProblems;
using nlohmann::ordered_json;
using ::testing::HasSubstr;

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparison with freshly
// written text relies on. A file that cannot be opened gives an empty string, so the failure shows
// up later, in the parse or the comparison.
std::string ReadContentFile(const std::string& relative) {
    std::ifstream file(std::filesystem::path(BRICKTRACK_CONTENT_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An empty list gives an empty string, so a HasSubstr expectation on it fails when nothing was
// reported.
std::string Joined(const LevelProblems& problems) {
    std::string all;
    for (const auto& p : problems)
        all += p.ToString() + "\n";
    return all;
}

// Validates `levelJson` as the level "Levels/Test" over the real content folder.
LevelProblems ValidateLevel(const std::string& levelJson) {
    auto files = std::make_unique<testing_support::LayeredContentSource>(BRICKTRACK_CONTENT_DIR);
    // The level has to be added before the source is moved into the session, which owns it from
    // then on.
    files->Add("Levels/Test.json", levelJson);
    game::GameContent session(std::move(files));
    levelgen::LevelValidator validator(session);
    LevelProblems problems;
    validator.Check("Levels/Test", problems);
    return problems;
}

// Level0 as its description gives it, renamed to the test's level.
ordered_json GeneratedLevel0() {
    LevelProblems problems;
    auto source = levelgen::ParseLevelSource(ReadContentFile("levels-src/Level0.json"),
                                             "levels-src/Level0.json", problems);
    EXPECT_TRUE(source.has_value()) << Joined(problems);
    // The name is the root of every object path in the reports, so the expected lines below can
    // start with "Test/".
    source->name = "Test";
    return levelgen::WriteLevel(*source);
}

// Searches the direct children only and returns the first match. The pointer leads into the given
// JSON, so writing through it changes the level itself; it holds until the array around it grows
// or is replaced.
ordered_json* Child(ordered_json& object, const std::string& name) {
    for (ordered_json& child : object["children"]) {
        if (child["name"] == name)
            return &child;
    }
    ADD_FAILURE() << "no child " << name;
    return nullptr;
}

TEST(LevelTool, TheCommittedLevelsAreValidAndUpToDate) {
    game::GameContent session(BRICKTRACK_CONTENT_DIR);
    levelgen::LevelValidator validator(session);
    LevelProblems problems;
    validator.Check("Levels/Level0", problems);
    EXPECT_TRUE(problems.empty()) << Joined(problems);

    // The same description always writes the same file, and the committed one is it.
    auto source = levelgen::ParseLevelSource(ReadContentFile("levels-src/Level0.json"),
                                             "levels-src/Level0.json", problems);
    ASSERT_TRUE(source.has_value()) << Joined(problems);
    const std::string written = levelgen::FormatLevel(levelgen::WriteLevel(*source));
    EXPECT_EQ(written, levelgen::FormatLevel(levelgen::WriteLevel(*source)));
    EXPECT_EQ(written, ReadContentFile("Levels/Level0.json"))
        << "run bricktrack-levels build after changing levels-src/Level0.json";
}

// The rules of the track: markers, the spline on them, SplineSetup's stop-fire place.
TEST(LevelTool, TheTrackFollowsTheMarkersAndTheStopFireRule) {
    const ordered_json level = GeneratedLevel0();
    // The track is taken by position, so its name is checked before its points are trusted to be
    // the track's.
    const ordered_json& track = level["children"][0];
    ASSERT_EQ(track["name"], "Track");
    const ordered_json& points = track["components"][0]["points"];
    ASSERT_EQ(points.size(), 8u);
    // Of 8 points, index 5 is the third from the end. The stop-fire marker belongs 3.5 m before
    // it: 48.0 - 3.5 = 44.5 in x, with y and z unchanged.
    EXPECT_EQ(points[5], ordered_json::parse("[48.0, 0.0, 5.0]"));
    // Child needs JSON it may modify, so the lookup works on a copy of the const level.
    ordered_json copy = level;
    const ordered_json* stop = Child(*Child(copy, "Markers"), "StopFiring");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ((*stop)["position"], ordered_json::parse("[44.5, 0.0, 5.0]"));  // marker 5, -3.5 in x
}

// One row of the table below. The name also becomes the end of the test's name, so it must be
// unique and made of letters and digits. The damage edits the level in place.
struct Fault {
    const char* name;
    std::function<void(ordered_json&)> damage;
    const char* problem;  // a part of the line the validator must print
};

class LevelFaultTest : public ::testing::TestWithParam<Fault> {};

// Each row generates its own Level0, so damage never carries over to the next. The match is on a
// part of the joined lines because one fault may break several rules at once, and the extra lines
// do not matter here.
TEST_P(LevelFaultTest, IsReportedWithTheObjectPath) {
    ordered_json level = GeneratedLevel0();
    GetParam().damage(level);
    const LevelProblems problems = ValidateLevel(level.dump());
    EXPECT_THAT(Joined(problems), HasSubstr(GetParam().problem));
}

// Goes to the first structure and its first brick, which the reports call Wall1/Brick0. The
// reference leads into the level, so assigning to it does the damage.
ordered_json& FirstBrickOfWall(ordered_json& level) {
    return (*Child(level, "Structures"))["children"][0]["children"][0];
}

INSTANTIATE_TEST_SUITE_P(
    Validator, LevelFaultTest,
    ::testing::Values(
        Fault{"StartTriggerLeftOn",
              [](ordered_json& l) {
                  (*Child(*Child(l, "Markers"), "LevelStart"))["components"][0].erase("enabled");
              },
              "Levels/Test.json: Test/Markers/LevelStart: the start trigger must be switched off"},
        Fault{"BrickTooHeavy",
              [](ordered_json& l) {
                  // Replaces the brick's whole component list with a single Rigidbody entry; the
                  // expected line quotes the 2 given here.
                  FirstBrickOfWall(l)["components"] =
                      ordered_json::parse(R"([{"type": "Rigidbody", "mass": 2}])");
              },
              "Test/Structures/Wall1/Brick0: a brick's mass must be 1, is 2"},
        Fault{"BrickFreeToSlide",
              [](ordered_json& l) {
                  // Only rotation is named, so the body is left without the frozen x and z
                  // position that the expected line asks for.
                  FirstBrickOfWall(l)["components"] = ordered_json::parse(
                      R"([{"type": "Rigidbody", "constraints": ["FreezeRotation"]}])");
              },
              "Test/Structures/Wall1/Brick0: a standing brick's body must freeze position x and z"},
        Fault{"BrickOnTheWrongLayer",
              [](ordered_json& l) { FirstBrickOfWall(l)["layer"] = "Brick"; },
              "Test/Structures/Wall1/Brick0: a standing brick must be on layer Obstacle, is Brick"},
        Fault{"MarkerMovedAfterTheTrackWasBuilt",
              [](ordered_json& l) {
                  (*Child(*Child(l, "Points"), "P3"))["position"] = {26, 0, 4};
              },
              "Test/Track: the main spline's points are not the SPoint markers' positions"},
        Fault{"StopFireOutOfPlace",
              [](ordered_json& l) {
                  (*Child(*Child(l, "Markers"), "StopFiring"))["position"] = {40, 0, 5};
              },
              "Test/Markers/StopFiring: the stop-fire marker stands at (40.000, 0.000, 5.000), "
              "the track's rule puts it at (44.500, 0.000, 5.000)"},
        Fault{
            "NoEndTrigger",
            [](ordered_json& l) { (*Child(*Child(l, "Markers"), "LevelEnd"))["tag"] = "Untagged"; },
            "Levels/Test.json: Test: needs exactly one object tagged \"LevelEnd\", has 0"},
        Fault{"GroundWithoutItsTag",
              [](ordered_json& l) { (*Child(l, "Ground"))["children"][1]["tag"] = "Untagged"; },
              "Test/Ground/Road: ground on layer Ground must be tagged \"Ground\""},
        Fault{"PowerGatesBeyondTheCannons",
              [](ordered_json& l) {
                  ordered_json& gates = (*Child(l, "Gates"))["children"];
                  for (int i = 0; i < 3; ++i) {
                      // Copied out before push_back, which may move the array's elements. The copy
                      // keeps the first gate's components, so each one added raises the power that
                      // can be reached.
                      ordered_json gate = gates[0];
                      gate["name"] = "Extra" + std::to_string(i);
                      // The three copies stand at x = 10, 20 and 30, one behind the other instead
                      // of side by side, so that a vehicle can take one after another.
                      gate["position"] = {10 + 10 * i, 0, 0};
                      gates.push_back(gate);
                  }
              },
              "the gates can reach (power 3, range 0), beyond the launcher's 3 power steps"},
        // Level with the pair along the track (1 m on) and beside it: too far along to be a
        // partner, near enough that one vehicle passes both.
        Fault{"SideBySideGatesThatAreNotPartners",
              [](ordered_json& l) {
                  ordered_json& gates = (*Child(l, "Gates"))["children"];
                  ordered_json gate = gates[0];
                  gate["name"] = "Beside";
                  // The copy starts as one half of a pair, so it gets another template as well as
                  // its own name and place.
                  gate["template"] = "templates/Gate";
                  gate["position"] = {5, 0, 3};
                  gates.push_back(gate);
              },
              "Test/Gates/Gate1Left: stands side by side with 'Test/Gates/Beside' but they are "
              "not each other's partners, so a vehicle between them takes both (1.00 m apart "
              "along the track and 3.00 m across"},
        Fault{"GateTagWithoutAGate",
              [](ordered_json& l) { (*Child(l, "Scenery"))["children"][0]["tag"] = "Gate"; },
              "Test/Scenery/Tree: tagged \"Gate\" but has no Gate component"},
        Fault{"AContentError",
              [](ordered_json& l) { (*Child(l, "Gates"))["children"][0]["layer"] = "Gates"; },
              "Levels/Test.json: Test/Gates/Gate1Left: layer: unknown layer 'Gates'"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The level written from a description, validated as "Levels/Test": its problems, and its
// warnings after them.
std::pair<LevelProblems, LevelProblems> ValidateDescription(const std::string& description) {
    // Mistakes from the parse and from the validation end up in this one list; the pace warnings
    // are kept apart, since a level may have warnings without being wrong.
    LevelProblems problems;
    auto source = levelgen::ParseLevelSource(description, "levels-src/Test.json", problems);
    EXPECT_TRUE(source.has_value()) << Joined(problems);
    // ASSERT macros cannot be used in a function that returns a value, so the expectation above
    // records the failure and empty lists go back. A caller that expects no problems then passes
    // its own checks, but the test has already failed.
    if (!source)
        return {};
    auto files = std::make_unique<testing_support::LayeredContentSource>(BRICKTRACK_CONTENT_DIR);
    files->Add("Levels/Test.json", levelgen::FormatLevel(levelgen::WriteLevel(*source)));
    game::GameContent session(std::move(files));
    levelgen::LevelValidator validator(session);
    LevelProblems warnings;
    validator.Check("Levels/Test", problems, &warnings);
    return {problems, warnings};
}

// The cannon's pace on a straight whose firing ends 56.5 m along: a wall early and a tower
// late leave the middle with nothing to shoot, and a box picked up after the wall has nothing
// in reach while it lasts. Towers every 12 m, with the box before one, pass.
TEST(LevelTool, AStretchWithNothingToShootWarnsAndABoxBeforeNothingIsWrong) {
    // Only the structures vary. The 6 points lie 20 m apart, and the third from the end, x = 53,
    // is 60 m from the start at x = -7; less 3.5 m, that gives the 56.5 m at which firing ends.
    auto level = [](const std::string& structures) {
        return R"({"name": "Test", "track": [[-7, 0], [13, 0], [33, 0], [53, 0], [73, 0], [93, 0]],
                   "powerBoxes": [{"at": 20, "powerUp": "Speed"}], "structures": [)" +
               structures + "]}";
    };
    // The wall at 16 and the tower at 50 leave 34 m between them. The box at 20 comes 4 m after
    // the wall and 30 m before the tower. The empty stretch is a warning, the wasted box a
    // problem.
    const auto [sparseProblems, sparseWarnings] =
        ValidateDescription(level(R"({"kind": "wall", "size": [6, 3], "at": 16},
                                     {"kind": "tower", "size": [2, 4], "at": 50})"));
    EXPECT_THAT(Joined(sparseWarnings), HasSubstr("Levels/Test.json: Test: "));
    EXPECT_THAT(Joined(sparseWarnings), HasSubstr(" m of track with nothing to shoot ("));
    EXPECT_THAT(Joined(sparseProblems),
                HasSubstr("Test/PowerBoxes/PowerBox1: nothing to shoot within the cannon's reach"));

    std::string towers;
    // Places towers at 16, 28, 40 and 52, the last one still before firing ends at 56.5. The box
    // at 20 now has a tower 8 m ahead of it. The comma goes in front of each tower but the first,
    // to keep the JSON valid.
    for (int at = 16; at <= 52; at += 12)
        towers += std::string(towers.empty() ? "" : ", ") +
                  R"({"kind": "tower", "size": [2, 4], "at": )" + std::to_string(at) + "}";
    const auto [pacedProblems, pacedWarnings] = ValidateDescription(level(towers));
    EXPECT_TRUE(pacedProblems.empty()) << Joined(pacedProblems);
    EXPECT_TRUE(pacedWarnings.empty()) << Joined(pacedWarnings);
}

// From the fifth level on the committed levels keep the cannon busy all along the track.
TEST(LevelTool, FromTheFifthLevelOnNoStretchIsLeftWithNothingToShoot) {
    game::GameContent session(BRICKTRACK_CONTENT_DIR);
    levelgen::LevelValidator validator(session);
    LevelProblems problems;
    LevelProblems warnings;
    // Levels count from 0, so Level4 is the fifth. The same two lists are passed for all 26 levels
    // and examined once after the loop, and a reported line names its file, so a failure still
    // tells which level it came from.
    for (int level = 4; level < 30; ++level)
        validator.Check("Levels/Level" + std::to_string(level), problems, &warnings);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    EXPECT_TRUE(warnings.empty()) << Joined(warnings);
}

TEST(LevelTool, AVehicleWithoutAPlayerIsReported) {
    auto files = std::make_unique<testing_support::LayeredContentSource>(BRICKTRACK_CONTENT_DIR);
    files->Add("templates/Empty.json", R"({"name": "Vehicle"})");
    game::GameContent session(std::move(files));
    levelgen::LevelValidator validator(session);
    // Set before Check, which is where the vehicle is examined. Level0 is valid with the usual
    // vehicle, so the template is the only thing wrong, and the expected line names the template's
    // file instead of the level's.
    validator.SetVehicle("templates/Empty");
    LevelProblems problems;
    validator.Check("Levels/Level0", problems);
    EXPECT_THAT(Joined(problems),
                HasSubstr("templates/Empty.json: Vehicle: the vehicle template needs a Player "
                          "component on its root object"));
}

// Level 14's description places single gates side by side across the track: the tool writes
// each two as a pair of partners sharing a post at their middle, so only one can be taken.
TEST(LevelTool, SideBySideSingleGatesAreWrittenAsPartnerPairs) {
    LevelProblems problems;
    auto source = levelgen::ParseLevelSource(ReadContentFile("levels-src/Level13.json"),
                                             "levels-src/Level13.json", problems);
    ASSERT_TRUE(source.has_value()) << Joined(problems);
    ASSERT_EQ(source->gates.size(), 4u);
    // A gate with a type of its own is a single gate, not a left and right pair. If the
    // description stopped using them, the rest of the test would prove nothing about pairing, so
    // it ends here.
    ASSERT_TRUE(source->gates[0].type && source->gates[1].type);
    source->name = "Test";
    ordered_json level = levelgen::WriteLevel(*source);
    const ordered_json& gates = (*Child(level, "Gates"))["children"];
    ASSERT_EQ(gates.size(), 4u);
    const char* names[] = {"Gate1Left", "Gate1Right", "Gate2Left", "Gate2Right"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gates[i]["name"], names[i]);
        // Even places hold the left half of a pair and odd places the right half.
        EXPECT_EQ(gates[i]["template"], i % 2 ? "templates/GateRight" : "templates/GateLeft");
    }
    // Each pair shares its post, on the middle of the track, and keeps its slide.
    EXPECT_EQ(gates[0]["position"], gates[1]["position"]);
    // Index 2 is z, the direction across the track, so 0 is the middle.
    EXPECT_EQ(gates[0]["position"][2], 0.0);
    EXPECT_EQ(gates[0]["components"][0]["fields"]["type"], "GainPower");  // side -1: the left
    EXPECT_EQ(gates[1]["components"][0]["fields"]["type"], "LoseFireRate");
    // The slide is checked on the right half, to show that pairing does not drop a single gate's
    // movement.
    EXPECT_EQ(gates[1]["components"][0]["moving"], true);
    // An empty result also means that the rule on side-by-side gates, tested in the fault table,
    // finds each two to be partners.
    EXPECT_TRUE(ValidateLevel(level.dump()).empty());
}

TEST(LevelTool, DescriptionsWithMistakesNameTheFileAndKey) {
    LevelProblems problems;
    // One description carries all the mistakes, because the parser is expected to collect them
    // instead of stopping at the first: 2 track points, an unknown kind, a size with one number,
    // half a gate pair and a key it does not know.
    auto source = levelgen::ParseLevelSource(R"({"name": "L", "track": [[0, 0], [1, 0]],
        "structures": [{"kind": "arch", "size": [2]}], "gates": [{"at": 3, "left": "GainPower"}],
        "speed": 4})",
                                             "levels-src/L.json", problems);
    EXPECT_FALSE(source.has_value());
    const std::string all = Joined(problems);
    EXPECT_THAT(all, HasSubstr("levels-src/L.json: track: needs at least 4 points"));
    EXPECT_THAT(all, HasSubstr("structures[0].kind: expected \"wall\" or \"tower\", got \"arch\""));
    EXPECT_THAT(all, HasSubstr("structures[0].size: expected [W, H]"));
    EXPECT_THAT(all, HasSubstr("gates[0]: a gate pair needs both \"left\" and \"right\""));
    EXPECT_THAT(all, HasSubstr("speed: unknown key"));
}

TEST(GateSteps, PartnersAreOneChoiceAndGatesCountInTrackOrder) {
    using game::Constants;
    using levelgen::CannonSteps;
    // A pair (power or range) at 10 m, a lone power gate further on, listed first.
    const std::vector<levelgen::StepGate> gates{
        {30.0f, Constants::GateType::GainPower, -1},
        {10.0f, Constants::GateType::GainPower, 2},
        {10.0f, Constants::GateType::GainRange, 1},
    };
    // The last number of a gate is its partner's index, or -1 for none. From {0, 0}, the pair at
    // 10 m gives {1, 0} or {0, 1}, or is missed; the lone gate at 30 m then adds one power or is
    // missed, which brings in {2, 0} and {1, 1}. {2, 1} would need both partners, so it must not
    // appear.
    const std::set<CannonSteps> steps = levelgen::ReachableSteps(gates);
    EXPECT_EQ(steps, (std::set<CannonSteps>{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}}));
}

}  // namespace
