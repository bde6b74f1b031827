// Broken level and template files as the game and the level tool meet them. Each file under
// tests/data/bad-content is a real file from content/ (Level0 cut down to a few bricks, or a
// template) with one mistake in it. Every mistake must be reported on one line naming the
// file, the object and the field; a broken level never reaches the scene, and the game runs on
// with its save untouched.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelValidator.h"
#include "engine/content/ContentLimits.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/GameContent.h"
#include "game/session/Constants.h"
#include "game/session/GameController.h"
#include "support/GameFixture.h"
#include "support/GameTestAccess.h"

namespace {

namespace fs = std::filesystem;

// Who turns the file down: the content loader (the file never loads), or only the level
// validator (the file loads, but is not a level the game can play).
enum class Refused { ByLoader, ByValidator };

struct BadFile {
    const char* file;      // under tests/data/bad-content
    const char* expected;  // the start of a line that must be reported: file: object: field: ...
    Refused by = Refused::ByLoader;
};

std::ostream& operator<<(std::ostream& out, const BadFile& bad) {
    return out << bad.file;
}

// clang-format off
const BadFile kBadFiles[] = {
    // Not JSON at all.
    {"levels/TruncatedInAWall.json", "Levels/TruncatedInAWall.json: not valid JSON: parse error at line 77, column 43: syntax error while parsing object key - unexpected end of input"},
    {"levels/EmptyFile.json", "Levels/EmptyFile.json: not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input"},
    {"levels/NotANumberLiteral.json", "Levels/NotANumberLiteral.json: not valid JSON: parse error at line 76, column 71: syntax error while parsing value - invalid literal; last read: '\"position\":[N'"},
    {"levels/InfinityLiteral.json", "Levels/InfinityLiteral.json: not valid JSON: parse error at line 3, column 73: syntax error while parsing value - invalid literal; last read: '\"levelSpeed\":I'"},
    {"levels/NumberOverflowsDouble.json", "Levels/NumberOverflowsDouble.json: not valid JSON: number overflow parsing '1e400' (at line 76)"},
    {"templates/GateTruncated.json", "templates/GateTruncated.json: not valid JSON: parse error at line 25, column 32: syntax error while parsing value - invalid string: missing closing quote"},
    // Values of the wrong type.
    {"levels/LevelSpeedIsText.json", "Levels/LevelSpeedIsText.json: Level0: Level.levelSpeed: expected a number, got a string (\"fast\")"},
    {"levels/BrickPositionTwoNumbers.json", "Levels/BrickPositionTwoNumbers.json: Level0/Structures/Wall1/Brick2: position: expected an array of 3 numbers"},
    {"levels/TreeActiveIsText.json", "Levels/TreeActiveIsText.json: Level0/Scenery/Tree: active: expected true or false, got a string (\"yes\")"},
    {"levels/StartTriggerEnabledIsText.json", "Levels/StartTriggerEnabledIsText.json: Level0/Markers/LevelStart: components[0].enabled: expected true or false, got a string (\"false\")"},
    {"levels/TrackPointIsANumber.json", "Levels/TrackPointIsANumber.json: Level0/Track: SplineComputer.points: item 3: expected an array of 3 numbers, got a number (26.0)"},
    {"levels/GateMovingIsANumber.json", "Levels/GateMovingIsANumber.json: Level0/Gates/Gate1Right: Gate.moving: expected true or false, got a number (1)"},
    {"levels/PowerBoxEffectsNotAList.json", "Levels/PowerBoxEffectsNotAList.json: Level0/PowerBoxes/PowerBox1: PowerBox.collectP: expected an array of object paths, got a string (\"Burst\")"},
    {"templates/BrickMassIsText.json", "templates/BrickMassIsText.json: Brick: Rigidbody.mass: expected a number, got a string (\"1\")"},
    {"templates/CannonPowerIsText.json", "templates/CannonPowerIsText.json: Cannon: Cannon.power: expected a whole number, got a string (\"zero\")"},
    // Unknown component classes, fields and keys.
    {"levels/BrickComponentMisspelt.json", "Levels/BrickComponentMisspelt.json: Level0/Structures/Wall1/Brick1: components[0].type: unknown component type 'Rigidbdy'"},
    {"levels/LevelComponentMisspelt.json", "Levels/LevelComponentMisspelt.json: Level0: components[0].type: unknown component type 'Levle'"},
    {"templates/GateSignComponentMisspelt.json", "templates/GateSignComponentMisspelt.json: Gate/Sign: components[0].type: unknown component type 'SpriteRender'"},
    {"levels/GateFieldMisspelt.json", "Levels/GateFieldMisspelt.json: Level0/Gates/Gate1Left: Gate.typ: unknown field (Gate has: moveD, moveA, nearbyGate, type, moving"},
    {"levels/LevelFieldMisspelt.json", "Levels/LevelFieldMisspelt.json: Level0: Level.camPivt: unknown field (Level has: camPivot, levelSpeed"},
    {"templates/PowerBoxFieldMisspelt.json", "templates/PowerBoxFieldMisspelt.json: PowerBox: PowerBox.powerup: unknown field (PowerBox has: powerUp, collectP)"},
    {"levels/PowerBoxKeyMisspelt.json", "Levels/PowerBoxKeyMisspelt.json: Level0/PowerBoxes/PowerBox1: postion: unknown key"},
    // Enum values, layer and tag names out of range or misspelt.
    {"levels/GateTypeMisspelt.json", "Levels/GateTypeMisspelt.json: Level0/Gates/Gate1Left: Gate.type: 'GainPowr' is not one of GainFireRate (0), LoseFireRate (1), GainPower (2)"},
    {"levels/GateTypeOutOfRange.json", "Levels/GateTypeOutOfRange.json: Level0/Gates/Gate1Right: Gate.type: 6 is out of range: expected one of GainFireRate (0)"},
    {"levels/PowerUpMisspelt.json", "Levels/PowerUpMisspelt.json: Level0/PowerBoxes/PowerBox1: PowerBox.powerUp: 'Fireball' is not one of Speed (0), Fire (1), Shield (2)"},
    {"levels/PowerUpOutOfRange.json", "Levels/PowerUpOutOfRange.json: Level0/PowerBoxes/PowerBox1: PowerBox.powerUp: 3 is out of range"},
    {"templates/PowerBoxPowerUpOutOfRange.json", "templates/PowerBoxPowerUpOutOfRange.json: PowerBox: PowerBox.powerUp: -1 is out of range"},
    {"levels/PaletteMisspelt.json", "Levels/PaletteMisspelt.json: Level0: Level._levelPalette: 'Palette 2' is not one of Palette1 (0)"},
    {"levels/PaletteOutOfRange.json", "Levels/PaletteOutOfRange.json: Level0: Level._levelPalette: 5 is out of range"},
    {"levels/WallFacingMisspelt.json", "Levels/WallFacingMisspelt.json: Level0/Structures/Wall1: Structure.facingDir: 'plusx' is not one of plusX (0)"},
    {"levels/BrickLayerMisspelt.json", "Levels/BrickLayerMisspelt.json: Level0/Structures/Wall1/Brick3: layer: unknown layer 'Obstacles'"},
    {"levels/GroundLayerWrongCase.json", "Levels/GroundLayerWrongCase.json: Level0/Ground/Grass: layer: unknown layer 'ground'"},
    {"templates/BrickLayerMisspelt.json", "templates/BrickLayerMisspelt.json: Brick: layer: unknown layer 'Obstcle'"},
    {"levels/TurnTagMisspelt.json", "Levels/TurnTagMisspelt.json: Level0/Markers/Turn1: tag: unknown tag 'Trun'"},
    // Parts a level needs, missing; links and override paths that point nowhere.
    {"levels/NoTrack.json", "Levels/NoTrack.json: Level0: Level.mainSpline: no object at path 'Track'"},
    {"levels/NoMarkers.json", "Levels/NoMarkers.json: Level0: Level.startCollider: no object at path 'Markers/LevelStart'"},
    {"levels/NoStartTrigger.json", "Levels/NoStartTrigger.json: Level0: Level.startCollider: no object at path 'Markers/LevelStart'"},
    {"levels/StartTriggerWithoutCollider.json", "Levels/StartTriggerWithoutCollider.json: Level0: Level.startCollider: 'Level0/Markers/LevelStart' has no Collider"},
    {"levels/NoCameraPivot.json", "Levels/NoCameraPivot.json: Level0: Level.camPivot: no object at path 'CamRig/Pivot'"},
    {"levels/NoTrackMarkers.json", "Levels/NoTrackMarkers.json: Level0: needs at least 3 active SPoint track markers, has 0", Refused::ByValidator},
    {"levels/GateOverridePathMisspelt.json", "Levels/GateOverridePathMisspelt.json: Level0/Gates/Gate1Left: overrides[\"Descripton\"]: no object at this path in templates/GateLeft"},
    {"templates/GateRightOverrideNowhere.json", "templates/GateRightOverrideNowhere.json: Gate: overrides[\"PostMiddle\"]: no object at this path in templates/Gate"},
    {"templates/PowerBoxEffectNowhere.json", "templates/PowerBoxEffectNowhere.json: PowerBox: PowerBox.collectP: no object at path 'Flsh'"},
    {"templates/CannonLinkNowhere.json", "templates/CannonLinkNowhere.json: Cannon: Cannon.launcherP: no object at path 'Barrel/Muzle/LauncherP'"},
    {"levels/UnknownBrickTemplate.json", "Levels/UnknownBrickTemplate.json: Level0/Structures/Tower2: children[0].template: unknown Template 'templates/BrickGreen'"},
    {"templates/PowerBoxSpeedOfUnknownTemplate.json", "templates/PowerBoxSpeedOfUnknownTemplate.json: template: unknown Template 'templates/PowerBx'"},
    {"levels/BrokenGateTemplate.json", "templates/GateSignComponentMisspelt.json: Gate/Sign: components[0].type: unknown component type 'SpriteRender'"},
    // Templates that include themselves.
    {"levels/InstancesItself.json", "Levels/InstancesItself.json: Level0/Scenery: children[1].template: Template 'Levels/InstancesItself' is needed while it is itself loading (it includes itself)"},
    {"templates/GateSelfVariant.json", "templates/GateSelfVariant.json: template: Template 'templates/GateSelfVariant' is needed while it is itself loading (it includes itself)"},
    {"templates/GateLoopA.json", "templates/GateLoopB.json: template: Template 'templates/GateLoopA' is needed while it is itself loading (it includes itself)"},
    // Numbers no game object can take.
    {"levels/ParticleCapBeyondInt.json", "Levels/ParticleCapBeyondInt.json: Level0/Gates/Gate1Right/Motes: ParticleSystem.maxParticles: expected a whole number that fits 32 bits"},
    {"templates/BrickMassNegative.json", "templates/BrickMassNegative.json: Brick: Rigidbody.mass: must be greater than zero on a dynamic body"},
    {"levels/BrickFarAway.json", "Levels/BrickFarAway.json: Level0/Structures/Wall1/Brick0: position: item 0: expected a number from -1000000 to 1000000, got a number (1e+30)"},
    {"levels/BrickColliderHuge.json", "Levels/BrickColliderHuge.json: Level0/Structures/Tower2/Brick1: BoxCollider.size: item 0: expected a number from -1000000 to 1000000, got a number (1e+30)"},
    {"levels/WallScaleHuge.json", "Levels/WallScaleHuge.json: Level0/Structures/Wall1: scale: expected a number from -1000000 to 1000000, got a number (1e+25)"},
    {"levels/TrackPointFarAway.json", "Levels/TrackPointFarAway.json: Level0/Track: SplineComputer.points: item 4: item 0: expected a number from -1000000 to 1000000, got a number (1e+30)"},
    {"levels/LevelSpeedHuge.json", "Levels/LevelSpeedHuge.json: Level0: Level.levelSpeed: expected a number from -1000000 to 1000000, got a number (1e+30)"},
    {"levels/GateMoveDurationZero.json", "Levels/GateMoveDurationZero.json: Level0/Gates/Gate1Left: Gate.moveDuration: must be above zero on a moving gate"},
    {"levels/ParticleCapHuge.json", "Levels/ParticleCapHuge.json: Level0/Gates/Gate1Left/Motes: ParticleSystem.maxParticles: must be from 0 to 10000"},
    {"levels/ParticleRateHuge.json", "Levels/ParticleRateHuge.json: Level0/Gates/Gate1Right/Motes: ParticleSystem.emissionRate: expected a number from -1000000 to 1000000, got a number (1e+30)"},
    // Nesting past the loader's cap.
    {"levels/NestedTooDeep.json", "Levels/NestedTooDeep.json: arrays and objects are nested more than 64 deep (at line "},
    // Levels that load but could never be finished.
    {"levels/LevelSpeedZero.json", "Levels/LevelSpeedZero.json: Level0: Level.levelSpeed: must be greater than zero"},
    {"levels/LevelSpeedNegative.json", "Levels/LevelSpeedNegative.json: Level0: Level.levelSpeed: must be greater than zero"},
    {"levels/LevelScaleZero.json", "Levels/LevelScaleZero.json: Level0: Level.scale: the level's object must not be scaled to zero"},
    {"levels/TrackWithoutPoints.json", "Levels/TrackWithoutPoints.json: Level0/Track: SplineComputer.points: needs at least two different points"},
    {"levels/TrackOfOnePoint.json", "Levels/TrackOfOnePoint.json: Level0/Track: SplineComputer.points: needs at least two different points"},
    {"levels/TrackPointsAllAlike.json", "Levels/TrackPointsAllAlike.json: Level0/Track: SplineComputer.points: needs at least two different points"},
    // More than the game can build: a template fan-out, bodies piled on one spot.
    {"levels/TemplateFanOut.json", "Levels/TemplateFanOut.json: Level0/Scenery: children[1].template: the file would create more than 20000 objects (22"},
    {"levels/BricksPiledOnOneSpot.json", "Levels/BricksPiledOnOneSpot.json: Level0/Structures/Wall1/Brick4: position: more than 4 bodies in one 0.1 m cube, at ["},
    {"templates/PoolPreloadHuge.json", "templates/PoolPreloadHuge.json: Pools: PoolPrefab.preload: must be from 0 to 1000"},
    // A key written twice, the last value silently winning.
    {"levels/BrickPositionTwice.json", "Levels/BrickPositionTwice.json: the key 'position' appears twice in one object"},
    // Two objects of one name where a path must pick one.
    {"levels/TwoTracks.json", "Levels/TwoTracks.json: Level0: Level.mainSpline: the path 'Track' is ambiguous: Level0 has 2 children named 'Track'"},
    {"levels/TwoStartTriggers.json", "Levels/TwoStartTriggers.json: Level0: Level.startCollider: the path 'Markers/LevelStart' is ambiguous: Level0/Markers has 2 children named 'LevelStart'"},
    {"templates/PowerBoxTwoBursts.json", "templates/PowerBoxTwoBursts.json: PowerBox: PowerBox.collectP: the path 'Burst' is ambiguous: PowerBox has 2 children named 'Burst'"},
};
// clang-format on

fs::path BadContentFolder() {
    return fs::path(BRICKTRACK_TEST_DATA_DIR) / "bad-content";
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// "levels/NoTrack.json" -> "Levels/NoTrack.json": where the game keeps such a file.
std::string ContentPath(std::string_view file) {
    std::string path(file);
    if (path.starts_with("levels/"))
        path[0] = 'L';
    return path;
}

// "levels/NoTrack.json" -> the template name "Levels/NoTrack".
std::string AssetName(std::string_view file) {
    std::string path = ContentPath(file);
    return path.substr(0, path.size() - std::string_view(".json").size());
}

// Every file of the suite, under its content path, over the real content folder.
template <class AddFile>
void AddEveryBadFile(AddFile add) {
    for (const char* folder : {"levels", "templates"}) {
        for (const auto& entry : fs::directory_iterator(BadContentFolder() / folder)) {
            add(ContentPath(std::string(folder) + "/" + entry.path().filename().string()),
                ReadText(entry.path()));
        }
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether one of the lines starts with `expected`, with the lines for the failure message.
::testing::AssertionResult HasLineStartingWith(const std::vector<std::string>& lines,
                                               std::string_view expected) {
    for (const std::string& line : lines) {
        if (line.starts_with(expected))
            return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure()
                   << "no line starts with\n  " << expected << "\ngot:";
    for (const std::string& line : lines)
        failure << "\n  " << line;
    return failure;
}

// ---------------------------------------------------------------- the content loader

class BadContentLoad : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadContentLoad, IsRefusedWithFileObjectAndField) {
    const BadFile& bad = GetParam();
    testing_support::GameFixture game;
    AddEveryBadFile([&game](std::string path, std::string text) {
        game.AddContentFile(std::move(path), std::move(text));
    });
    engine::ContentErrors errors;
    const engine::Template* loaded = game.Loader().LoadTemplate(AssetName(bad.file), errors);
    if (bad.by == Refused::ByValidator) {
        EXPECT_NE(loaded, nullptr) << "only the validator should turn this file down";
        EXPECT_TRUE(errors.Empty()) << errors.ToString();
        return;
    }
    EXPECT_EQ(loaded, nullptr);
    EXPECT_TRUE(HasLineStartingWith(Lines(errors.ToString()), bad.expected));
    for (const engine::ContentError& e : errors.List())
        EXPECT_THAT(e.file, ::testing::EndsWith(".json")) << e.ToString();
}

INSTANTIATE_TEST_SUITE_P(Files, BadContentLoad, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             name[name.find('/')] = '_';
                             return name;
                         });

// ---------------------------------------------------------------- the level validator

// The table's entry for a file of the suite.
const BadFile& Entry(std::string_view file) {
    const auto found = std::find_if(std::begin(kBadFiles), std::end(kBadFiles),
                                    [file](const BadFile& bad) { return bad.file == file; });
    EXPECT_NE(found, std::end(kBadFiles)) << file << " is not in the table";
    return found != std::end(kBadFiles) ? *found : kBadFiles[0];
}

std::string Stem(std::string_view file) {
    const size_t slash = file.find('/') + 1;
    return std::string(file.substr(slash, file.find('.') - slash));
}

std::string StemOfParam(const ::testing::TestParamInfo<const char*>& info) {
    return Stem(info.param);
}

// One of each way a level reaches the validator's output: text that is not JSON, a content
// error, a broken template it instances (lines for two files), one mistake that breaks two
// links, a level that loads but cannot be played, and levels the game could never finish
// or build (a track of one point, a level speed of zero, a pile of bodies, a fan-out), and a
// tag the game does not know, which would leave a marker the vehicle never reacts to.
const char* const kValidatedFiles[] = {
    "levels/TruncatedInAWall.json",   "levels/GateTypeMisspelt.json",
    "levels/BrokenGateTemplate.json", "levels/TwoTracks.json",
    "levels/NoTrackMarkers.json",     "levels/LevelSpeedZero.json",
    "levels/TrackOfOnePoint.json",    "levels/BricksPiledOnOneSpot.json",
    "levels/TemplateFanOut.json",     "levels/TurnTagMisspelt.json",
};

class BadLevelValidate : public ::testing::TestWithParam<const char*> {};

// `bricktrack-levels validate` prints one line per problem and exits 1 on any.
TEST_P(BadLevelValidate, PrintsOneLinePerProblemNamingTheFile) {
    const BadFile& bad = Entry(GetParam());
    auto files = std::make_unique<testing_support::LayeredContentSource>(BRICKTRACK_CONTENT_DIR);
    AddEveryBadFile([&files](std::string path, std::string text) {
        files->Add(std::move(path), std::move(text));
    });
    game::GameContent session(std::move(files));
    levelgen::LevelValidator validator(session);
    levelgen::LevelProblems problems;
    validator.Check(AssetName(bad.file), problems);

    ASSERT_FALSE(problems.empty()) << "the tool would exit 0";
    std::vector<std::string> lines;
    std::set<std::string> seen;
    const std::regex namesAFile(R"(^(Levels|templates)/\w+\.json: \S)");
    for (const levelgen::LevelProblem& p : problems) {
        const std::string line = p.ToString();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_TRUE(std::regex_search(line, namesAFile)) << line;
        EXPECT_TRUE(seen.insert(line).second) << "reported twice: " << line;
        lines.push_back(line);
    }
    EXPECT_TRUE(HasLineStartingWith(lines, bad.expected));
}

INSTANTIATE_TEST_SUITE_P(Files, BadLevelValidate, ::testing::ValuesIn(kValidatedFiles),
                         StemOfParam);

// ---------------------------------------------------------------- through the game

using game::GameController;
using game::GameTestAccess;

constexpr int kSavedLevel = 1;
constexpr const char* kSavedCurrency = "250";

// The game scene on a data folder whose save stands at level index 1, with `levelText` as the
// resource of that level (the rest of the suite's templates beside it).
class BrokenLevelInTheGame : public ::testing::Test {
protected:
    GameController& StartOn(const std::string& levelText) {
        AddEveryBadFile([this](std::string path, std::string text) {
            game.AddContentFile(std::move(path), std::move(text));
        });
        game.AddContentFile("Levels/Level1.json", levelText);
        Save().SetInt(game::Constants::Level, kSavedLevel);
        Save().SetString(game::Constants::Currency, kSavedCurrency);
        Save().Save();
        engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
        EXPECT_TRUE(loaded.Ok()) << loaded.errors.ToString();
        EXPECT_NE(GameController::Instance, nullptr);
        return *GameController::Instance;
    }

    engine::SaveStore& Save() { return game.Platform().SaveStore(); }

    // A few seconds of play with a drag across the screen, as a player would try.
    void PlayOn() {
        engine::Input& input = game.Scene().Input();
        game.StepSeconds(1.0f);
        input.Press({270.0f, 300.0f});
        game.StepFrames(1);
        input.ClearEdges();
        input.MoveTo({330.0f, 300.0f});
        game.StepSeconds(0.5f);
        input.Release();
        game.StepFrames(1);
        input.ClearEdges();
        game.StepSeconds(1.5f);
    }

    // The app quits (saving as it does) and starts again: what the save file now says.
    void QuitAndReopen() {
        game.Scene().NotifyApplicationQuit();
        game.Restart();
    }

    void ExpectSaveUntouched() {
        EXPECT_EQ(Save().GetInt(game::Constants::Level), kSavedLevel);
        EXPECT_EQ(Save().GetString(game::Constants::Currency), kSavedCurrency);
    }

    testing_support::GameFixture game;
    engine::LogCapture log;
};

// The lines the game logs when it spawns a broken file as Levels/Level1.
std::vector<std::string> AsLevel1(const engine::LogCapture& log, std::string_view file) {
    const std::string name = ContentPath(file);
    std::vector<std::string> lines;
    for (std::string line : log.Lines()) {
        if (line.starts_with("Levels/Level1.json"))
            line.replace(0, std::string_view("Levels/Level1.json").size(), name);
        lines.push_back(line);
    }
    return lines;
}

// Broken in each of the ways that could hurt the game past loading: text that is not JSON, a
// value out of range, a missing part the spawn looks up, numbers that would overflow the
// physics or the particle buffers.
const char* const kSpawnedFiles[] = {
    "levels/TruncatedInAWall.json", "levels/NumberOverflowsDouble.json",
    "levels/GateTypeMisspelt.json", "levels/NoStartTrigger.json",
    "levels/BrickFarAway.json",     "levels/TrackPointFarAway.json",
    "levels/ParticleCapHuge.json",  "levels/TwoTracks.json",
    "levels/LevelScaleZero.json",   "levels/TrackPointsAllAlike.json",
    "levels/TemplateFanOut.json",   "levels/BricksPiledOnOneSpot.json",
};

class BrokenLevelSpawn : public BrokenLevelInTheGame,
                         public ::testing::WithParamInterface<const char*> {};

// The first spawn has no earlier good level to play again: the first level stands in.
TEST_P(BrokenLevelSpawn, IsReportedLevel0IsPlayedInsteadAndTheSaveStands) {
    const BadFile& bad = Entry(GetParam());
    GameController& controller = StartOn(ReadText(BadContentFolder() / bad.file));
    EXPECT_TRUE(HasLineStartingWith(AsLevel1(log, bad.file), bad.expected));
    EXPECT_TRUE(
        log.Contains("no level resource 'Levels/Level1' (missing or broken); playing "
                     "'Levels/Level0' instead"));
    ASSERT_NE(controller.CurrentLevel(), nullptr);
    EXPECT_EQ(controller.CurrentLevel()->gameObject().Name(), "Level0");
    EXPECT_NE(controller.Player(), nullptr);

    PlayOn();
    EXPECT_NE(controller.gameState, game::Constants::GameState::LevelInit);
    EXPECT_EQ(controller.Level(), kSavedLevel);
    QuitAndReopen();
    ExpectSaveUntouched();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelSpawn, ::testing::ValuesIn(kSpawnedFiles), StemOfParam);

// A level the loader takes but the game cannot play (no track markers): it spawns, says what
// is missing, and the frame loop carries on.
TEST_F(BrokenLevelInTheGame, ALevelWithoutTrackMarkersSpawnsAndSaysSo) {
    GameController& controller =
        StartOn(ReadText(BadContentFolder() / "levels/NoTrackMarkers.json"));
    EXPECT_TRUE(log.Contains("Level 'Level0' has no active SPoint track marker"));
    PlayOn();
    EXPECT_NE(controller.CurrentLevel(), nullptr);
    QuitAndReopen();
    EXPECT_EQ(Save().GetInt(game::Constants::Level), kSavedLevel);
}

// The files are capped before they are read: a level past the cap is refused whole.
TEST_F(BrokenLevelInTheGame, AnOversizedLevelIsRefusedUnread) {
    std::string huge = ReadText(fs::path(BRICKTRACK_CONTENT_DIR) / "Levels/Level0.json");
    huge.append(engine::ContentLimits::kMaxFileBytes, ' ');
    GameController& controller = StartOn(huge);
    EXPECT_TRUE(HasLineStartingWith(log.Lines(), "Levels/Level1.json: "));
    EXPECT_TRUE(log.Contains("capped at 16777216"));
    ASSERT_NE(controller.CurrentLevel(), nullptr);
    EXPECT_EQ(controller.CurrentLevel()->gameObject().Name(), "Level0");  // played instead
    PlayOn();
    QuitAndReopen();
    ExpectSaveUntouched();
}

// Level 0 is won and claimed; the next level is broken. Level 0 comes again in its place, and
// the claimed index is what the save keeps (the broken level is not skipped).
TEST_F(BrokenLevelInTheGame, AfterAClaimABrokenNextLevelThePlayerPlaysTheLastOneAgain) {
    game.AddContentFile("Levels/Level1.json",
                        ReadText(BadContentFolder() / "levels/GateTypeMisspelt.json"));
    Save().SetInt(game::Constants::Level, 0);
    engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
    GameController& controller = *GameController::Instance;
    ASSERT_NE(controller.CurrentLevel(), nullptr);
    const engine::ObjectId first = controller.CurrentLevel()->gameObject().Id();
    game.StepSeconds(1.0f);

    GameTestAccess::SetLevel(controller, 1);  // as CLAIM does
    controller.CleanUp();
    game.StepFrames(1);
    EXPECT_TRUE(log.Contains("Levels/Level1.json: Level0/Gates/Gate1Left: Gate.type:"));
    EXPECT_TRUE(log.Contains("playing 'Levels/Level0' again"));
    ASSERT_NE(controller.CurrentLevel(), nullptr);
    EXPECT_NE(controller.CurrentLevel()->gameObject().Id(), first);  // a fresh spawn of it
    EXPECT_EQ(controller.CurrentLevel()->gameObject().Name(), "Level0");
    EXPECT_NE(controller.Player(), nullptr);
    PlayOn();
    QuitAndReopen();
    EXPECT_EQ(Save().GetInt(game::Constants::Level), 1);
}

}  // namespace
