// Loading and instantiating a level-sized template: ten walls of 120 bricks, each brick a
// template instance with its own name and position, carrying the kind of components a real
// brick has (body, box, constant force, brick logic). Goal: one instantiation well under 5 ms
// in a release build.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/words/GameWords.h"

namespace {

using engine::Component;
using engine::Reflector;

// Like the other component types here, it has data and Reflect but no behaviour of its own, so the
// timings cover creating and filling components, not running game logic.
class BenchBody : public Component {
    COMPONENT_TYPE(BenchBody)
public:
    float mass = 1.0f;
    float drag = 0.0f;
    bool kinematic = false;
    int32_t constraints = 0;
    void Reflect(Reflector& r) override {
        r.Value("mass", mass);
        r.Value("drag", drag);
        r.Value("kinematic", kinematic);
        r.Value("constraints", constraints);
    }
};

class BenchBox : public Component {
    COMPONENT_TYPE(BenchBox)
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    void Reflect(Reflector& r) override {
        r.Value("size", size);
        r.Value("center", center);
        r.Value("isTrigger", isTrigger);
        // Checks all three axes. The template's 0.5, 0.25, 0.25 passes, so the check adds its cost
        // to the load without raising an error.
        r.Require(size.x > 0 && size.y > 0 && size.z > 0, "size", "must be positive");
    }
};

class BenchForce : public Component {
    COMPONENT_TYPE(BenchForce)
public:
    glm::vec3 force{0.0f};
    void Reflect(Reflector& r) override { r.Value("force", force); }
};

class BenchBrick : public Component {
    COMPONENT_TYPE(BenchBrick)
public:
    float dropChance = 0.0f;
    void Reflect(Reflector& r) override { r.Value("dropChance", dropChance); }
};

// Sits once on each wall. Its link names another object by path, so the level also exercises
// references between objects, not just plain values.
class BenchStructure : public Component {
    COMPONENT_TYPE(BenchStructure)
public:
    int32_t facing = 0;
    engine::Ref<engine::Transform> top;
    void Reflect(Reflector& r) override {
        r.Value("facing", facing);
        r.Link("top", top);
    }
};

// With the root, the level comes to 1 + 10 + 10 * 120 = 1,211 objects.
constexpr int kWalls = 10;
constexpr int kBricksPerWall = 120;

// The type names must match the classes added in Registered, and the tag and layer words come from
// RegisterGameWords there. Renaming one side alone breaks the load.
std::string BrickTemplate() {
    return R"({"name": "Brick", "tag": "Brick", "layer": "Obstacle", "components": [
        {"type": "BenchBody", "mass": 0.4, "drag": 0.1, "constraints": 126},
        {"type": "BenchBox", "size": [0.5, 0.25, 0.25]},
        {"type": "BenchForce", "force": [0, -2, 0]},
        {"type": "BenchBrick", "dropChance": 0.3}]})";
}

// Builds the JSON by appending text. Commas go in front of every element except the first, because
// JSON allows none after the last.
std::string LevelTemplate() {
    std::string text = R"({"name": "Level", "children": [)";
    for (int w = 0; w < kWalls; ++w) {
        if (w)
            text += ",";
        // Walls stand 10 apart along x. The link's path starts at the wall's own name: wall 3 sits
        // at x = 30 and points to "Wall3/Brick119", its last brick.
        text += R"({"name": "Wall)" + std::to_string(w) + R"(", "position": [)" +
                std::to_string(10 * w) + R"(, 0, 0], "components": [{"type": "BenchStructure",)" +
                R"( "facing": 1, "top": "Wall)" + std::to_string(w) + "/Brick" +
                std::to_string(kBricksPerWall - 1) + R"("}], "children": [)";
        for (int b = 0; b < kBricksPerWall; ++b) {
            if (b)
                text += ",";
            // Ten bricks to a row, twelve rows. The remainder and the division are done in
            // integers before scaling, so brick 47 is column 7 of row 4, at x = 3.5 and y = 1.0.
            text += R"({"template": "templates/Brick", "name": "Brick)" + std::to_string(b) +
                    R"(", "position": [)" + std::to_string(b % 10 * 0.5) + ", " +
                    std::to_string(b / 10 * 0.25) + ", 0]}";
        }
        text += "]}";
    }
    return text + "]}";
}

// A fresh registry, store and loader over the generated files.
struct LevelContent {
    // Members are built in the order declared, and the loader's constructor is given the other
    // two, so it has to stay last.
    engine::ComponentRegistry registry;
    engine::AssetStore store;
    engine::ContentLoader loader;

    // Registered fills the registry and passes it on, so the loader receives it with the types
    // already in place.
    LevelContent() : store(MakeFiles()), loader(Registered(registry), store) {}

    static std::unique_ptr<engine::FileSource> MakeFiles() {
        auto files = std::make_unique<engine::MemorySource>();
        // Files are stored with their .json ending, while templates are asked for without it, as
        // in "templates/Brick" and "Levels/Level0".
        files->Add("templates/Brick.json", BrickTemplate());
        files->Add("Levels/Level0.json", LevelTemplate());
        return files;
    }
    static engine::ComponentRegistry& Registered(engine::ComponentRegistry& r) {
        r.Register<BenchBody>();
        r.Register<BenchBox>();
        r.Register<BenchForce>();
        r.Register<BenchBrick>();
        r.Register<BenchStructure>();
        game::RegisterGameWords(r);  // the bricks' tag and layer names
        return r;
    }
    // A failed load prints the collected errors and aborts, since there would be nothing
    // meaningful to time.
    const engine::Template& Level() {
        engine::ContentErrors errors;
        const engine::Template* level = loader.LoadTemplate("Levels/Level0", errors);
        if (!level) {
            std::fprintf(stderr, "%s", errors.ToString().c_str());
            std::abort();
        }
        return *level;
    }
};

// Content is loaded once, ahead of the loop, so parsing stays out of the figure.
void BM_InstantiateLevel(benchmark::State& state) {
    LevelContent content;
    const engine::Template& level = content.Level();
    engine::Scene scene;
    for (auto _ : state) {
        // No parent, placed at the origin; the rotation is the identity quaternion, written with w
        // first.
        engine::GameObject& root = level.Instantiate(scene, nullptr, {0, 0, 0}, {1, 0, 0, 0});
        benchmark::DoNotOptimize(&root);
        // Clearing the scene is left out of the timing but must happen on each pass, or the scene
        // would grow by a whole level every time.
        state.PauseTiming();
        scene.UnloadSceneObjects();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(level.ObjectCount());
}
BENCHMARK(BM_InstantiateLevel)->Unit(benchmark::kMillisecond);

// New content on each pass means no template can be left over from the last one. The time
// therefore also includes generating the JSON text, registering the types and tearing everything
// down.
void BM_LoadLevel(benchmark::State& state) {
    for (auto _ : state) {
        LevelContent content;
        benchmark::DoNotOptimize(&content.Level());
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
