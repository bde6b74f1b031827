#pragma once

// Small components and a fixture for the content loader's tests. The components cover every
// kind of field a Reflect can declare; they live in their own registry, not the engine's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Reflector.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace content_test {

enum class Heading { North, East, South, West = 7 };

}  // namespace content_test

template <>
struct engine::EnumInfo<content_test::Heading> {
    static constexpr EnumEntry entries[] = {{"North", 0}, {"East", 1}, {"South", 2}, {"West", 7}};
};

namespace content_test {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Reflector;
using engine::Transform;

// What the components saw in their hooks, in order.
struct Journal : engine::SceneSystem {
    explicit Journal(engine::Scene&) {}
    std::vector<std::string> lines;
};

// One field of every plain kind, with a Require on speed.
class Probe : public Component {
    COMPONENT_TYPE(Probe)
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 1.0f;
    double precise = 0.0;
    std::string label = "default";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    engine::Color color{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<float> weights;
    std::vector<int32_t> ids;
    std::vector<glm::vec3> points;
    std::vector<std::string> names;
    engine::LayerMask mask;
    Heading heading = Heading::North;

    void Reflect(Reflector& r) override {
        r.Value("flag", flag);
        r.Value("count", count);
        r.Value("speed", speed);
        r.Value("precise", precise);
        r.Value("label", label);
        r.Value("size", size);
        r.Value("offset", offset);
        r.Value("color", color);
        r.Value("turn", turn);
        r.Value("weights", weights);
        r.Value("ids", ids);
        r.Value("points", points);
        r.Value("names", names);
        r.Value("mask", mask);
        r.Enum("heading", heading);
        r.Require(speed >= 0.0f, "speed", "must not be negative");
    }
};

// Declares methods that content can bind handlers to.
class Counter : public Component {
    COMPONENT_TYPE(Counter)
public:
    int32_t bumps = 0;
    int32_t total = 0;

    void Bump() { ++bumps; }
    void Add(int n) { total += n; }

    void Reflect(Reflector& r) override {
        r.Value("total", total);
        r.Method("Bump", &Counter::Bump);
        r.Method("Add", &Counter::Add);
    }
};

// Links of every kind; Awake records whether they were already assigned.
class Linker : public Component {
    COMPONENT_TYPE(Linker)
public:
    Ref<GameObject> object;
    Transform* anchor = nullptr;
    Ref<Counter> counter;
    std::vector<Ref<Transform>> path;
    bool linkedBeforeAwake = false;

    void Reflect(Reflector& r) override {
        r.Link("object", object);
        r.Link("anchor", anchor);
        r.Link("counter", counter);
        r.Links("path", path);
    }
    void Awake() override { linkedBeforeAwake = object && anchor && counter && !path.empty(); }
};

class TestButton : public Component {
    COMPONENT_TYPE(TestButton)
public:
    std::function<void()> onClick;

    void Reflect(Reflector& r) override { r.Handler("onClick", onClick); }
};

// Asset fields: texts and templates.
class Holder : public Component {
    COMPONENT_TYPE(Holder)
public:
    std::string* text = nullptr;
    std::vector<std::string*> texts;
    engine::Template* spawn = nullptr;

    void Reflect(Reflector& r) override {
        r.Asset("text", text);
        r.Assets("texts", texts);
        r.Asset("spawn", spawn);
    }
};

// Logs its hooks to the scene's Journal as "Awake Name" / "Enable Name".
class Marker : public Component {
    COMPONENT_TYPE(Marker)
public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("Enable"); }

private:
    void Log(const char* hook) {
        scene().System<Journal>().lines.push_back(std::string(hook) + " " + gameObject().Name());
    }
};

// Instantiates its template as its own child from Awake, as a level builds its finish.
class Spawner : public Component {
    COMPONENT_TYPE(Spawner)
public:
    engine::Template* child = nullptr;
    glm::vec3 at{0.0f};
    GameObject* spawned = nullptr;

    void Reflect(Reflector& r) override {
        r.Asset("child", child);
        r.Value("at", at);
    }
    void Awake() override {
        scene().System<Journal>().lines.push_back("Awake " + gameObject().Name());
        if (child)
            spawned = &child->Instantiate(scene(), &transform(), at, glm::quat(1, 0, 0, 0));
        scene().System<Journal>().lines.push_back("Spawned " + gameObject().Name());
    }
};

// A content set in memory, a registry of the components above, a loader and a scene.
class ContentFixture : public ::testing::Test {
protected:
    ContentFixture()
        : files(new engine::MemorySource()),
          store(std::unique_ptr<engine::FileSource>(files)),
          loader(RegisterAll(registry), store) {}

    static engine::ComponentRegistry& RegisterAll(engine::ComponentRegistry& r) {
        r.Register<Probe>();
        r.Register<Counter>();
        r.Register<Linker>();
        r.Register<TestButton>();
        r.Register<Holder>();
        r.Register<Marker>();
        r.Register<Spawner>();
        // Names a game would register; the engine knows none of them.
        r.TagTable().Register(kBrickTag, "Brick");
        r.LayerTable().Register(kGroundLayer, "Ground");
        r.LayerTable().Register(kObstacleLayer, "Obstacle");
        return r;
    }

    static constexpr engine::TagId kBrickTag = engine::Tags::kFirstGameTag;
    static constexpr int kGroundLayer = engine::Layers::kFirstGameLayer;
    static constexpr int kObstacleLayer = engine::Layers::kFirstGameLayer + 1;

    engine::SceneLoadResult Load(std::string_view sceneText) {
        return loader.LoadSceneText(scene, sceneText, "scenes/Test.json");
    }
    // Loads a scene that must load; fails the test with the errors otherwise.
    std::vector<GameObject*> LoadOk(std::string_view sceneText) {
        engine::SceneLoadResult result = Load(sceneText);
        EXPECT_TRUE(result.Ok()) << result.errors.ToString();
        return result.roots;
    }
    const engine::Template& TemplateOk(std::string_view name) {
        engine::ContentErrors errors;
        const engine::Template* t = loader.LoadTemplate(name, errors);
        EXPECT_NE(t, nullptr) << errors.ToString();
        return *t;
    }
    std::vector<std::string>& JournalLines() { return scene.System<Journal>().lines; }

    engine::ComponentRegistry registry;
    engine::MemorySource* files;  // owned by the store
    engine::AssetStore store;
    engine::ContentLoader loader;
    engine::Scene scene;
};

}  // namespace content_test
