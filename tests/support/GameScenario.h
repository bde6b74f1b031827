#pragma once

// The parts the game's test world builds a small game from, each with one home: objects and
// their boxes, structures and bricks as levels set them up, the pools the game spawns from, the
// finish meter and a gate in the shape the game reads them (child slots), and pool counts.
// GameWorld assembles controller, level and vehicle from them; each configuration of it
// (FiringWorld, TrackWorld, VehicleScene, SessionScene) keeps only what its tests are about:
// its geometry.
//
//   testing_support::GameFixture game;
//   testing_support::GameScenario scenario(game);
//   scenario.AddCoinPool();
//   engine::GameObject& wall = scenario.AddStructure("Wall", Direction::minusZ, &level);
//   scenario.AddBrick(wall, {.center = {0, 0.25f, 6}});
//
// Header-only, like GameFixture: it is compiled only into the test programs that link the game.

#include <string>
#include <string_view>

#include "GameFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/Pools.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/ParticleDestroyer.h"
#include "game/firing/Brick.h"
#include "game/firing/Coin.h"
#include "game/firing/Structure.h"
#include "game/session/Constants.h"
#include "game/words/GameLayers.h"
#include "game/words/PoolNames.h"
#include "game/words/Tags.h"

namespace testing_support {

// A brick of a structure. Standing bricks fall straight down (positions x/z and rotation
// frozen); held ones are frozen in every axis and stay where they are put.
struct BrickSetup {
    glm::vec3 center{0.0f};
    float edge = 0.5f;      // bricks are cubes
    bool held = false;      // frozen in place instead of standing
    glm::vec3 force{0.0f};  // the brick's constant force (levels press bricks down)
    bool asleep = false;    // starts settled, as a level that has stood a while
    const char* name = "Brick";
};

// A pooled particle effect that plays once: `duration` seconds of emission, `burst` particles at
// the start, each living `lifetime` seconds. With `returnsItself` it carries the game's
// ParticleDestroyer, which gives it back to its pool once it has stopped.
struct EffectSetup {
    float duration = 0.1f;
    float lifetime = 0.2f;
    int burst = 0;
    bool returnsItself = true;
};

class GameScenario {
public:
    using Direction = game::Constants::Direction;

    // The finish: a world-space meter canvas whose child 0 holds the fill image as its child 1
    // and whose children 2 and 3 are the tap prompts, child 4 the lift hint
    // (game/words/ChildSlots.h).
    static constexpr const char* kFinishJson = R"({"name": "Finish", "children": [
      {"name": "Meter", "position": [0, 2, 0], "scale": 0.001,
       "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
                      {"type": "RectTransform", "sizeDelta": [400, 120]}],
       "children": [
         {"name": "Frame", "components": [{"type": "RectTransform"}], "children": [
           {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
           {"name": "Fill", "components": [{"type": "RectTransform"},
                                           {"type": "Image", "filled": true, "fillAmount": 0}]}]},
         {"name": "Title", "components": [{"type": "RectTransform"}]},
         {"name": "Tap1", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "TAP"}]},
         {"name": "Tap2", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "TAP"}]},
         {"name": "LiftHint", "active": false, "components": [{"type": "RectTransform"}]}
       ]}]})";
    static constexpr const char* kFinishTemplate = "templates/ScenarioFinish";

    explicit GameScenario(GameFixture& game) : _game(game) { AddFinishFile(game); }

    // Makes the finish template a content file of `game`, for scenes that link it by name.
    static void AddFinishFile(GameFixture& game) {
        game.AddContentFile(std::string(kFinishTemplate) + ".json", kFinishJson);
    }

    engine::Scene& Scene() { return _game.Scene(); }

    // The finish template, for a controller's endPrefab (or a content file's link to it).
    const engine::Template* Finish() { return _game.LoadTemplate(kFinishTemplate); }

    // A gate as content writes it, with the parts the gate finds by child slot: description
    // text, panel, sign, three spare children, title text.
    static std::string GateJson(const std::string& name, bool active) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [{"type": "Gate"}], "children": [
          {"name": "Description", "components": [{"type": "TextMesh"}]},
          {"name": "Panel", "components": [{"type": "MeshRenderer"}]},
          {"name": "Sign", "components": [{"type": "SpriteRenderer"}]},
          {"name": "Spare3"}, {"name": "Spare4"}, {"name": "Spare5"},
          {"name": "Title", "components": [{"type": "TextMesh"}]}]})";
    }

    // ---- objects

    // An object under `parent`, at a local position.
    engine::GameObject& AddChild(const char* name, engine::GameObject& parent,
                                 glm::vec3 localPosition = glm::vec3(0.0f)) {
        engine::GameObject& child = Scene().CreateObject(name, &parent.transform());
        child.transform().SetLocalPosition(localPosition);
        return child;
    }

    // A box collider of `size` around the local point `center`, solid or a trigger.
    static engine::BoxCollider& AddBox(engine::GameObject& object, glm::vec3 size, glm::vec3 center,
                                       bool trigger) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter(center);
        box->SetTrigger(trigger);
        return *box;
    }

    // ---- structures and bricks

    engine::GameObject& AddStructure(const char* name, Direction facing,
                                     engine::Transform* parent = nullptr) {
        engine::GameObject& structure = Scene().CreateObject(name, parent);
        structure.AddComponent<game::Structure>()->facingDir = facing;
        return structure;
    }

    game::Brick& AddBrick(engine::GameObject& structure, const BrickSetup& setup) {
        using engine::RigidbodyConstraints;
        engine::Scene& scene = Scene();
        engine::GameObject& brick = scene.CreateObject(setup.name, &structure.transform());
        brick.SetTag(game::Tag::Brick);
        brick.SetLayer(game::GameLayers::kObstacle);
        brick.transform().SetPosition(setup.center);
        scene.BeginConstruction();
        brick.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(setup.edge));
        auto* body = brick.AddComponent<engine::Rigidbody>();
        body->SetConstraints(setup.held ? RigidbodyConstraints::FreezeAll
                                        : RigidbodyConstraints::FreezePositionX |
                                              RigidbodyConstraints::FreezePositionZ |
                                              RigidbodyConstraints::FreezeRotation);
        brick.AddComponent<engine::ConstantForce>()->force = setup.force;
        auto* component = brick.AddComponent<game::Brick>();
        scene.EndConstruction();
        if (setup.asleep)
            body->Sleep();
        return *component;
    }

    // ---- pools

    // "Generic"/"Coin": a kinematic trigger sphere on layer Effect carrying the game's Coin.
    void AddCoinPool() {
        engine::Pools& pools = Scene().System<engine::Pools>();
        pools.CreatePool(game::PoolNames::kGeneric);
        pools.AddPrefab(game::PoolNames::kGeneric, game::PoolNames::kCoin,
                        [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                            engine::GameObject& coin =
                                scene.CreateObject(std::string(game::PoolNames::kCoin), parent);
                            coin.SetActive(false);
                            coin.SetLayer(game::GameLayers::kEffect);
                            coin.AddComponent<engine::SphereCollider>()->SetTrigger(true);
                            coin.AddComponent<engine::Rigidbody>()->SetKinematic(true);
                            coin.AddComponent<game::Coin>();
                            return coin;
                        });
    }

    // An empty pooled object (the crack decal a ball leaves).
    void AddPlainPrefab(std::string_view pool, std::string_view object) {
        engine::Pools& pools = Scene().System<engine::Pools>();
        pools.CreatePool(pool);
        pools.AddPrefab(
            pool, object,
            [name = std::string(object)](engine::Scene& scene,
                                         engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& o = scene.CreateObject(name, parent);
                o.SetActive(false);
                return o;
            });
    }

    // A pooled one-shot effect in "Particles" ("Dust", "DustBig", "CoinSparkle").
    void AddEffectPrefab(std::string_view object, const EffectSetup& setup) {
        engine::Pools& pools = Scene().System<engine::Pools>();
        pools.CreatePool(game::PoolNames::kParticles);
        pools.AddPrefab(
            game::PoolNames::kParticles, object,
            [name = std::string(object), setup](engine::Scene& scene,
                                                engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& effect = scene.CreateObject(name, parent);
                effect.SetActive(false);
                auto* particles = effect.AddComponent<engine::ParticleSystem>();
                particles->playOnAwake = false;
                particles->looping = false;
                particles->duration = setup.duration;
                particles->burstCount = setup.burst;
                particles->emissionRate = setup.burst > 0 ? 0.0f : particles->emissionRate;
                particles->startLifetime = setup.lifetime;
                if (setup.returnsItself)
                    effect.AddComponent<game::ParticleDestroyer>();
                return effect;
            });
    }

    // Instances of a pooled object that are out of their pool now, and parked in it.
    int SpawnedCount(std::string_view pool, std::string_view object) {
        engine::Pools& pools = Scene().System<engine::Pools>();
        return pools.InstanceCount(pool, object) - pools.ParkedCount(pool, object);
    }
    int ParkedCount(std::string_view pool, std::string_view object) {
        return Scene().System<engine::Pools>().ParkedCount(pool, object);
    }

private:
    GameFixture& _game;
};

}  // namespace testing_support
