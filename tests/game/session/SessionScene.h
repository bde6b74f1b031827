/*
 * Builds the scene as one JSON text and registers the content that the text refers to. SceneJson
 * joins the audio, display and controller parts with a few plain objects. The controller finds its
 * widgets by slash-separated paths such as "Hud/RaceBar/Fill", so a name or nesting changed in
 * HudJson has to change in ControllerJson too. AddContent supplies the levels, templates, sprites
 * and clip under the names used there, and AddPools names the template of the sound pool; both are
 * called before the scene is loaded. Text is pasted into the JSON without escaping, so names must
 * not contain quotes or backslashes.
 */
#pragma once

// A small but complete game scene for the session tests: the analytics and audio singletons,
// the camera rig, the whole head-up display the controller and its panels reach, and the
// controller itself; plus the templates it spawns (vehicle, finish, numbered levels).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/words/PoolNames.h"
#include "support/GameFixture.h"
#include "support/GameScenario.h"
#include "support/GameWorld.h"
#include "support/WorldContent.h"

namespace session_test {

using game::PoolNames;

using Scenario = testing_support::GameScenario;

// The ways in which a test can vary the scene. AddContent and SceneJson both take these options,
// and the content fits the scene only as far as the two calls agree on them.
struct SceneOptions {
    std::string resetMode = "None";
    int debugLevel = 1;
    // The number the controller is told, which need not be the number of level files that exist.
    int totalLevels = 3;
    bool gameHasMusic = true;
    int rateLevel = 0;         // never
    bool placedLevel = false;  // a level already in the scene, after the controller
    // Written without ".json"; AddContent appends that when it registers the file.
    std::string sceneToLoad = "scenes/SessionTest";
    // With totalLevels 3 and levelFiles 1, only Level0 exists although the controller is told of
    // three. 0 means no level files at all.
    int levelFiles = -1;  // level resources that exist; -1: totalLevels
};

// The last track marker of every test level; the finish stands below it.
constexpr float kLastPointX = 12.0f;
// The height of the marker only: the track's own last point has the same x and z but lies at y 0.
constexpr float kLastPointY = 3.0f;
constexpr float kLastPointZ = 80.0f;

// A test level named after its resource ("Level2"): a track to the last marker, a hidden
// marker the finish must not stand by, confetti and three gates, one of them inactive.
inline testing_support::LevelLayout TestLevel(const std::string& name) {
    // The hidden marker stands at z 99, beyond the last visible one at z 80, so taking the
    // farthest marker without asking whether it is hidden would misplace the finish. In the same
    // way the inactive gate sits between the two active ones. The extra children are complete JSON
    // objects, added to the level as they are.
    return {
        .name = name,
        .track = {{-7.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {kLastPointX, 0.0f, kLastPointZ}},
        .startLine = testing_support::StartLineLayout{-3.0f, {1.0f, 2.0f, 6.0f}},
        .markers = {{"P0", {-7.0f, 0.0f, 0.0f}},
                    {"Hidden", {99.0f, 0.0f, 99.0f}, false},
                    {"P1", {kLastPointX, kLastPointY, kLastPointZ}}},
        .markerGroup = "Markers",
        .levelSpeed = 6.0f,
        .extraChildren = {R"({"name": "Confetti", "components": [{"type": "ParticleSystem",
                                 "playOnAwake": false, "looping": false, "duration": 1}]})",
                          R"({"name": "Gates", "children": [)" + Scenario::GateJson("GateA", true) +
                              ", " + Scenario::GateJson("Off", false) + ", " +
                              Scenario::GateJson("GateB", true) + "]}"}};
}

// The source does not play on awake, so a spawned effect stays silent until something plays it.
constexpr const char* kClipEffectJson = R"({"name": "ClipEffect",
  "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "ClipEffect"}]})";

// One widget of the head-up display: a rectangle with the listed extra components.
inline std::string Widget(const std::string& name, const std::string& components,
                          const std::string& extra = "") {
    // `components` is a comma-separated list of whole JSON objects, while `extra` holds further
    // members of the widget itself, such as its children. Widget("Tutorial", "", "\"active\":
    // false") gives {"name": "Tutorial", "components": [{"type": "RectTransform"}], "active":
    // false}.
    std::string json = R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})";
    // Both parts may be empty, and the comma is written only with its part, since a stray one
    // would make the JSON invalid.
    if (!components.empty())
        json += ", " + components;
    json += "]";
    if (!extra.empty())
        json += ", " + extra;
    return json + "}";
}

// `fields` goes inside the Image component. To put a second component beside the image, append it
// after the result, as WinRays does with its rotation.
inline std::string Image(const std::string& fields = "") {
    return R"({"type": "Image")" + (fields.empty() ? "" : ", " + fields) + "}";
}
inline std::string Text(const std::string& text = "") {
    return R"({"type": "Text", "text": ")" + text + R"("})";
}
constexpr const char* kButton = R"({"type": "Button"})";

// One line of the settings box: the row itself is the button, and its children Toggle and State
// are the image and caption the controller reaches by path, for example
// "Hud/SettingPanel/Box/Sound/State". The caption starts as "ON" whatever the saved setting is.
inline std::string Row(const std::string& name) {
    return Widget(
        name, Image() + ", " + kButton,
        R"("children": [)" + Widget("Toggle", Image()) + ", " + Widget("State", Text("ON")) + "]");
}

inline std::string HudJson() {
    // The starting states are part of the setup: the two panels begin inactive, with a transparent
    // backdrop and a box scaled to 0, while the tutorial, reward, over button and fade are just
    // inactive.
    std::vector<std::string> widgets = {
        Widget("Version", Text()),
        Widget("Currency", Text()),
        Widget("CurrencyCounter", ""),
        Widget("SettingsButton", Image() + ", " + kButton),
        Widget("RestartButton", Image() + ", " + kButton),
        Widget(
            "RaceBar", Image(),
            R"("children": [)" + Widget("Fill", Image(R"("filled": true, "fillAmount": 0)")) + "]"),
        Widget("Tutorial", "", R"("active": false)"),
        Widget("LevelsBar", Image(),
               R"("children": [)" + Widget("Caption", Text()) + ", " +
                   Widget("Indicator", Image()) + ", " + Widget("Done0", Image()) + ", " +
                   Widget("Done1", Image()) + ", " + Widget("Done2", Image()) + ", " +
                   Widget("Done3", Image()) + ", " + Widget("Done4", Image()) + "]"),
        Widget("Emoji", Image(), R"("scale": 0)"),
        Widget("WinRays", Image(R"("color": [1, 1, 1, 0])") + R"(, {"type": "ETFXRotation"})"),
        Widget("Reward", Text(), R"("active": false)"),
        Widget("OverButton", Image() + ", " + kButton,
               R"("active": false, "children": [)" + Widget("Label", Text("CLAIM")) + "]"),
        Widget("SettingPanel", Image(R"("color": [0, 0, 0, 0])"),
               R"("active": false, "children": [)" +
                   Widget("Box", "",
                          R"("scale": 0, "children": [)" + Row("Vibration") + ", " + Row("Sound") +
                              ", " + Row("Music") + ", " +
                              Widget("NoVibration", Text("NOT SUPPORTED")) + ", " +
                              Widget("MusicSoon", Text("COMING SOON")) + ", " +
                              Widget("Close", Image() + ", " + kButton) + "]") +
                   "]"),
        Widget("RateUsPanel", Image(R"("color": [0, 0, 0, 0])"),
               R"("active": false, "children": [)" +
                   Widget("Box", "",
                          R"("scale": 0, "children": [)" + Widget("Star0", Image()) + ", " +
                              Widget("Star1", Image()) + ", " + Widget("Star2", Image()) + ", " +
                              Widget("Star3", Image()) + ", " + Widget("Star4", Image()) + ", " +
                              Widget("Submit", Image() + ", " + kButton) + ", " +
                              Widget("NotNow", Image() + ", " + kButton) + "]") +
                   "]"),
        Widget("FireballTimer", Image()),
        Widget("SpeedTimer", Image()),
        Widget("Fade", Image(), R"("active": false)"),
    };
    // The root's name is the first step of every widget path in ControllerJson.
    std::string json = R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)";
    for (size_t i = 0; i < widgets.size(); ++i)
        json += (i ? ", " : "") + widgets[i];
    return json + "]}";
}

// Fills in the controller's fields from the options. This overload takes SceneOptions; the one in
// testing_support, called at the end, wraps the finished fields in an object named "Game".
inline std::string ControllerJson(const SceneOptions& o) {
    // The fields are bare members without outer braces. Strings get their quotes here, while
    // numbers and true or false go in unquoted so that they keep their JSON types.
    std::string fields = R"("androidStoreUrl": "https://store.example/bricktrack", "rateLevel": )" +
                         std::to_string(o.rateLevel) + R"(,
      "sceneToLoad": ")" +
                         o.sceneToLoad + R"(", "resetMode": ")" + o.resetMode + R"(",
      "debugLevel": )" + std::to_string(o.debugLevel) +
                         R"(,
      "totalLevels": )" + std::to_string(o.totalLevels) +
                         R"(,
      "gameHasMusic": )" +
                         (o.gameHasMusic ? "true" : "false") + R"(,
      "versionText": "Hud/Version", "currencyText": "Hud/Currency",
      "currencyCounter": "Hud/CurrencyCounter", "settingsButton": "Hud/SettingsButton",
      "restartButton": "Hud/RestartButton", "raceBar": "Hud/RaceBar",
      "levelFill": "Hud/RaceBar/Fill", "tutorial": "Hud/Tutorial", "fadeImage": "Hud/Fade",
      "levelsBarRoot": "Hud/LevelsBar", "levelsBarLevelText": "Hud/LevelsBar/Caption",
      "levelsBarCurrentLevelIndicator": "Hud/LevelsBar/Indicator",
      "completedIndicators": ["Hud/LevelsBar/Done0", "Hud/LevelsBar/Done1",
                              "Hud/LevelsBar/Done2", "Hud/LevelsBar/Done3",
                              "Hud/LevelsBar/Done4"],
      "levelsBarIndicatorBonusSprite": "Bonus", "levelsBarIndicatorNormalSprite": "Normal",
      "overButton": "Hud/OverButton", "rewardText": "Hud/Reward",
      "emoji": "Hud/Emoji", "winRays": "Hud/WinRays",
      "happyEmojis": ["Happy"], "sadEmojis": ["Sad"], "thumbsUp": "Happy",
      "settingPanel": "Hud/SettingPanel",
      "closeSettingsPanelButton": "Hud/SettingPanel/Box/Close",
      "vibrationButton": "Hud/SettingPanel/Box/Vibration",
      "soundButton": "Hud/SettingPanel/Box/Sound",
      "musicButton": "Hud/SettingPanel/Box/Music",
      "vibrationButtonToggle": "Hud/SettingPanel/Box/Vibration/Toggle",
      "soundButtonToggle": "Hud/SettingPanel/Box/Sound/Toggle",
      "musicButtonToggle": "Hud/SettingPanel/Box/Music/Toggle",
      "vibrationToggleText": "Hud/SettingPanel/Box/Vibration/State",
      "soundToggleText": "Hud/SettingPanel/Box/Sound/State",
      "musicToggleText": "Hud/SettingPanel/Box/Music/State",
      "vibrationNotSupportedText": "Hud/SettingPanel/Box/NoVibration",
      "musicComingSoonText": "Hud/SettingPanel/Box/MusicSoon",
      "rateUsPanel": "Hud/RateUsPanel",
      "rateUsStars": ["Hud/RateUsPanel/Box/Star0", "Hud/RateUsPanel/Box/Star1",
                      "Hud/RateUsPanel/Box/Star2", "Hud/RateUsPanel/Box/Star3",
                      "Hud/RateUsPanel/Box/Star4"],
      "rateUsButton": "Hud/RateUsPanel/Box/Submit",
      "rateUsNotNowButton": "Hud/RateUsPanel/Box/NotNow",
      "fireballTimer": "Hud/FireballTimer", "speedTimer": "Hud/SpeedTimer",
      "camController": "MainCamera", "vClip": "Buzz", "poolParent": "PoolParent")";
    // The list above ends without a comma, so this member brings its own. The name must match the
    // level that SceneJson adds under the same condition.
    if (o.placedLevel)
        fields += R"(, "existingLevel": "Placed")";
    return testing_support::ControllerJson("Game", fields);
}

// The music source is the AudioSource on this same object, found by the object's own name. All
// effect slots share the clip "Blip", so AddContent has to register just one clip.
inline std::string AudioJson() {
    return R"({"name": "Audio", "components": [{"type": "AudioSource", "loop": true},
      {"type": "AudioController", "musicSource": "Audio",
       "collectClips": ["Blip"], "cannonFireClips": ["Blip"], "buttonSfx": "Blip",
       "levelCompletedSfx": "Blip", "failSfx": "Blip", "impactSfx": "Blip",
       "collectSfx": "Blip", "cannonFireSfx": "Blip", "stoneBreakSfx": "Blip",
       "gateSfx": "Blip", "powerBoxSfx": "Blip", "brickKnockSfx": "Blip"}]})";
}

// The analytics, audio, camera, pool parent and display come before the controller, which runs its
// creation sequence while the scene loads.
inline std::string SceneJson(const SceneOptions& o = {}) {
    std::string json = R"({"objects": [
      {"name": "Analytics", "components": [{"type": "AnalyticsController"}]},
      )" + AudioJson() +
                       R"(,
      {"name": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraController"}]},
      {"name": "PoolParent"},
      )" + HudJson() + ",\n" +
                       ControllerJson(o);
    // Listed after the controller, so the controller's "existingLevel" names an object that comes
    // later in the text.
    if (o.placedLevel)
        json += ",\n" + testing_support::LevelJson(TestLevel("Placed"), true);
    return json + "]}";
}

// The templates the controller spawns, the sprites and clip the scene names, and the
// numbered levels, whose roots are named after their resource ("Level2").
inline void AddContent(testing_support::GameWorld& world, const SceneOptions& options = {}) {
    testing_support::GameFixture& game = world.fixture;
    // Any negative levelFiles falls back to totalLevels; 0 is kept as it is.
    const int levels = options.levelFiles < 0 ? options.totalLevels : options.levelFiles;
    world.AddVehicleFile({});
    game.AddContentFile("templates/TestClipEffect.json", kClipEffectJson);
    // Numbering starts at 0: three levels are Level0, Level1 and Level2.
    for (int i = 0; i < levels; ++i)
        world.AddLevelFile(TestLevel("Level" + std::to_string(i)));
    // The scene is also stored under the name given to the controller, so loading "sceneToLoad"
    // leads to the same scene again.
    game.AddContentFile(options.sceneToLoad + ".json", SceneJson(options));
    // These are the names the controller's emoji and level indicator fields use. The sprites carry
    // nothing but a name, which is enough to tell them apart.
    for (const char* sprite : {"Happy", "Sad", "Normal", "Bonus"}) {
        auto picture = std::make_unique<engine::Sprite>();
        picture->name = sprite;
        // Ownership passes to the assets here, so `picture` is empty afterwards.
        game.Assets().Add<engine::Sprite>(sprite, std::move(picture));
    }
    auto blip = std::make_unique<engine::AudioClip>();  // 0.1 s of silence
    blip->name = "Blip";
    blip->sampleRate = 8000;
    blip->channels = 1;
    // 800 samples on one channel at 8000 per second last 0.1 s.
    blip->pcm16.assign(800, 0);
    game.Assets().Add<engine::AudioClip>("Blip", std::move(blip));
}

// The pools the scene's sounds come from (set up per scene, before the scene's content).
inline void AddPools(testing_support::GameFixture& game) {
    // The template path has no extension; AddContent registers the same template as
    // "templates/TestClipEffect.json".
    game.AddPooled(PoolNames::kAudio, PoolNames::kClipEffect, "templates/TestClipEffect");
}

}  // namespace session_test
