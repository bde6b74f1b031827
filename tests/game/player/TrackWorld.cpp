/*
 * Builds the world for the track tests in two phases around one open construction. The constructor
 * makes the pools and audio, opens the construction and adds the controller, level and ground;
 * tests then add their content, and Start closes the construction, which wakes it together, before
 * spawning the vehicle. The Add methods that make gates, power boxes and bricks open a
 * construction of their own, so their objects are complete before waking, whether they are called
 * before Start or after it.
 */
#include "TrackWorld.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/firing/Brick.h"
#include "game/firing/Structure.h"
#include "game/player/Gate.h"
#include "game/player/PowerBox.h"
#include "game/session/Level.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace track_test {

using engine::GameObject;
using Scenario = testing_support::GameScenario;

// The construction opened here is left open on purpose; Start holds the matching EndConstruction,
// so a test has to call Start before it steps the world.
TrackWorld::TrackWorld() : GameWorld(1, kStep) {
    BuildPools();
    BuildAudio();
    // Everything below wakes together in Start, the controller first (as in the game scene).
    Scene().BeginConstruction();
    AddController({.cameraRig = true, .timerBars = true});
    // The finish marker shares kTrackEndX with the last track point, so moving the end of the
    // track moves both.
    AddLevel({.track = {{kTrackStartX, 0.0f, 0.0f},
                        {0.0f, 0.0f, 0.0f},
                        {40.0f, 0.0f, 0.0f},
                        {kTrackEndX, 0.0f, 0.0f}},
              .markers = {{"LastPoint", {kTrackEndX, 0.0f, 0.0f}}}});
    AddGround();
}

GameObject& TrackWorld::LevelObject() {
    return level->gameObject();
}

void TrackWorld::BuildPools() {
    scenario.AddEffectPrefab(game::PoolNames::kDustBig,
                             {.duration = 0.2f, .lifetime = 0.2f, .returnsItself = false});
    scenario.AddCoinPool();
}

void TrackWorld::BuildAudio() {
    // The pool is added before the scene with the AudioController is loaded, so it is there when
    // the controller wakes.
    fixture.AddPooled("Audio", "ClipEffect", "templates/ClipEffect");
    fixture.LoadScene(R"({"objects": [{"name": "Audio", "components": [
      {"type": "AudioController", "collectClips": ["Collect1"], "cannonFireClips": ["Cannon1"],
       "buttonSfx": "Click", "levelCompletedSfx": "LevelComplete", "failSfx": "Fail",
       "impactSfx": "Impact", "stoneBreakSfx": "StoneBreak", "gateSfx": "Gate",
       "powerBoxSfx": "PowerBox", "brickKnockSfx": "BrickKnock"}]}]})");
}

int TrackWorld::Playing(const char* clip) {
    int count = 0;
    // Voices that are not one-shots are passed over even when they play the same clip, so a loop
    // does not raise the count.
    for (const auto& voice : Scene().System<engine::AudioSystem>().Voices())
        count += voice.oneShot && voice.clip->name == clip ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------- level content

engine::BoxCollider& TrackWorld::AddMarker(game::Tag tag, float x) {
    // The tag name is copied into a std::string to get a null-terminated c_str; that temporary
    // lives until the end of the whole call expression.
    GameObject& marker =
        scenario.AddChild(std::string(game::TagName(tag)).c_str(), LevelObject(), {x, 1.0f, 0.0f});
    marker.SetTag(tag);
    marker.SetLayer(game::GameLayers::kTrigger);
    return Scenario::AddBox(marker, {0.2f, 2.0f, 6.0f}, glm::vec3(0.0f), true);
}

engine::BoxCollider& TrackWorld::AddStartLine(float x) {
    engine::BoxCollider& start = AddMarker(game::Tag::LevelStart, x);
    start.SetEnabled(false);
    // The level gets a pointer to the collider, not a copy, so whatever enables it through the
    // level acts on the collider returned here.
    level->startCollider = &start;
    return start;
}

game::Gate& TrackWorld::AddGate(glm::vec3 position, game::Constants::GateType type,
                                const std::function<void(game::Gate&)>& configure) {
    engine::Scene& scene = Scene();
    // Keeps the gate asleep until its children, type and configured fields are in place. Before
    // Start this nests inside the constructor's construction, and the gate wakes with the rest of
    // the level.
    scene.BeginConstruction();
    GameObject& gate = scenario.AddChild("Gate", LevelObject(), position);
    gate.SetTag(game::Tag::Gate);
    gate.SetLayer(game::GameLayers::kTrigger);
    Scenario::AddBox(gate, {0.2f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f}, true);
    // The order of the children is part of the gate's layout, since they are found by index. The
    // two frames fill 4 and 5 so that the title lands at 6; inserting or removing a child shifts
    // those after it.
    scenario.AddChild("Description", gate, {0.0f, 0.5f, 0.0f}).AddComponent<engine::TextMesh>();
    scenario.AddChild("Panel", gate).AddComponent<engine::MeshRenderer>();
    scenario.AddChild("Sign", gate).AddComponent<engine::SpriteRenderer>();
    scenario.AddChild("Motes", gate).AddComponent<engine::ParticleSystem>();
    scenario.AddChild("Frame", gate);
    scenario.AddChild("Frame", gate);
    scenario.AddChild("Title", gate, {0.0f, 1.5f, 0.0f}).AddComponent<engine::TextMesh>();
    auto* component = gate.AddComponent<game::Gate>();
    // Set before configure runs, so configure sees the type and may still replace it.
    component->type = type;
    if (configure)
        configure(*component);
    scene.EndConstruction();
    return *component;
}

game::PowerBox& TrackWorld::AddPowerBox(float x, game::Constants::PowerUp powerUp, int effects) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& box = scenario.AddChild("PowerBox", LevelObject(), {x, 0.25f, 0.0f});
    box.SetTag(game::Tag::PowerBox);
    box.SetLayer(game::GameLayers::kTrigger);
    box.AddComponent<engine::Rigidbody>();
    // The box carries two colliders: a trigger sphere of radius 0.6 that reaches past the faces of
    // the solid 0.5 cube added below.
    auto* sphere = box.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.6f);
    sphere->SetTrigger(true);
    Scenario::AddBox(box, glm::vec3(0.5f), glm::vec3(0.0f), false);
    auto* component = box.AddComponent<game::PowerBox>();
    component->powerUp = powerUp;
    for (int i = 0; i < effects; ++i) {
        GameObject& effect = scenario.AddChild("Effect", box, {0.0f, 0.5f, 0.0f});
        // Effects start inactive, so one that is active later was switched on by the game. With
        // effects at 0 the collectP list stays empty.
        effect.SetActive(false);
        component->collectP.emplace_back(effect);
    }
    scene.EndConstruction();
    return *component;
}

game::Structure& TrackWorld::AddWall(float faceX, int rows) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    GameObject& wall = scenario.AddStructure("Wall", game::Constants::Direction::plusX);
    for (int row = 0; row < rows; ++row) {
        for (int column = -1; column <= 1; ++column) {
            // Centres are offset by half an edge so that the face lies at faceX and row 0 stands
            // on y = 0. With faceX 10, row 1 and column -1 the centre is (10.25, 0.75, -0.5), and
            // the three columns together span z -0.75 to 0.75.
            scenario.AddBrick(wall, {.center = {faceX + 0.5f * kBrickSize,
                                                (row + 0.5f) * kBrickSize, column * kBrickSize},
                                     .edge = kBrickSize});
        }
    }
    scene.EndConstruction();
    return *wall.GetComponent<game::Structure>();
}

game::Brick& TrackWorld::AddHeldBrick(glm::vec3 center) {
    engine::Scene& scene = Scene();
    scene.BeginConstruction();
    // A separate structure per brick keeps it apart from any wall the test builds.
    GameObject& holder = scenario.AddStructure("Loose", game::Constants::Direction::plusX);
    game::Brick& brick = scenario.AddBrick(holder, {.center = center, .edge = 0.3f, .held = true});
    scene.EndConstruction();
    return brick;
}

// ---------------------------------------------------------------- the vehicle

game::Player& TrackWorld::Start() {
    // Closes the construction opened in the constructor. It comes before the spawn so that the
    // vehicle meets a level, gates and controller that are already awake; a second call would have
    // no construction to close.
    Scene().EndConstruction();
    return SpawnVehicle({.position = {kTrackStartX, 0.0f, 0.0f},
                         .followsTrack = true,
                         .solid = true,
                         .cannons = {{"Cannon00", 0, 0, true},
                                     {"Cannon01", 0, 1, false},
                                     {"Cannon10", 1, 0, false}},
                         .cannonsAt = {0.0f, 2.0f, 0.0f},
                         // the aim meets the ground a few metres ahead
                         .launcher = {.position = {0.0f, 2.0f, 0.5f}, .force = 20.0f}});
}

}  // namespace track_test
