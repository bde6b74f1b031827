// Fuzzes a level as the game plays it: each input builds a level from the game's first level
// and a handful of small templates that instance each other (how many, where, with physics
// bodies or not), changes some of the level's own settings (its speed, its scale, its track's
// points), then loads the game's main scene with that level in place of Levels/Level0 and
// lets the bot play it for a few seconds of game time. The fuzz test runs under a memory cap
// and a per-input time cap, so content that makes the game build too much (a template
// fan-out, a pile of bodies at one spot) shows up as a fault unless the loader refuses it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzContent.h"
#include "PlayBot.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameContent.h"

namespace {

using Json = nlohmann::json;

constexpr int kTemplates = 5;
constexpr int kMaxInstances = 12;
constexpr int kFrames = 90;  // three seconds of play at the game's frame rate
constexpr float kFrameSeconds = 1.0f / 30.0f;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "level play fuzzer: %s\n", what);
    std::abort();
}

std::string TemplateName(int index) {
    return "fuzzed/T" + std::to_string(index);
}

Json Vec(FuzzedDataProvider& in, float range) {
    return Json::array({in.ConsumeFloatingPointInRange(-range, range),
                        in.ConsumeFloatingPointInRange(-range, range),
                        in.ConsumeFloatingPointInRange(-range, range)});
}

// Instances of templates after `self` (and, rarely, of itself or an earlier one, which the
// loader must refuse as a cycle), all at one spot or spread out.
Json Instances(FuzzedDataProvider& in, int self, int count) {
    Json children = Json::array();
    const bool pile = in.ConsumeBool();
    const Json spot = Vec(in, 4.0f);
    for (int i = 0; i < count; ++i) {
        const int target = in.ConsumeIntegralInRange<int>(0, 15) == 0
                               ? in.ConsumeIntegralInRange<int>(0, kTemplates - 1)
                               : in.ConsumeIntegralInRange<int>(self + 1, kTemplates);
        if (target >= kTemplates)
            continue;
        children.push_back({{"template", TemplateName(target)},
                            {"name", "I" + std::to_string(i)},
                            {"position", pile ? spot : Vec(in, 8.0f)}});
    }
    return children;
}

Json MakeTemplate(FuzzedDataProvider& in, int index) {
    Json root = {{"name", "T" + std::to_string(index)}};
    Json components = Json::array();
    if (in.ConsumeBool()) {
        components.push_back({{"type", "Rigidbody"}, {"mass", 1}});
        components.push_back({{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}});
    }
    if (in.ConsumeBool()) {
        components.push_back({{"type", "MeshFilter"}, {"mesh", "Cube"}});
        components.push_back({{"type", "MeshRenderer"}, {"material", "Marker"}});
    }
    root["components"] = components;
    root["children"] = Instances(in, index, in.ConsumeIntegralInRange<int>(0, kMaxInstances));
    return root;
}

// The game's first level with the input's changes and an object of template instances.
Json MakeLevel(FuzzedDataProvider& in, const engine::MemorySource& content) {
    engine::FileReadResult base = content.Read("Levels/Level0.json", 1 << 24);
    if (!base.text)
        Fail("no Levels/Level0.json in the content folder");
    Json level = Json::parse(*base.text);
    for (Json& component : level["components"]) {
        if (component["type"] == "Level" && in.ConsumeIntegralInRange<int>(0, 7) == 0)
            component["levelSpeed"] = in.ConsumeFloatingPointInRange(-10.0f, 40.0f);
    }
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0)
        level["scale"] = in.ConsumeBool() ? 0.0f : in.ConsumeFloatingPointInRange(0.1f, 3.0f);
    for (Json& child : level["children"]) {
        if (child["name"] != "Track" || in.ConsumeIntegralInRange<int>(0, 7) != 0)
            continue;
        for (Json& component : child["components"]) {
            if (component["type"] != "SplineComputer")
                continue;
            Json& points = component["points"];
            const size_t keep = in.ConsumeIntegralInRange<size_t>(0, points.size());
            Json kept = Json::array();
            for (size_t i = 0; i < keep; ++i)
                kept.push_back(in.ConsumeBool() && i > 0 ? kept[0] : points[i]);
            points = kept;
        }
    }
    Json fuzzed = {
        {"name", "Fuzzed"},
        {"position", {14.0, 0.0, 0.0}},
        {"children", Instances(in, -1, in.ConsumeIntegralInRange<int>(0, kMaxInstances))}};
    level["children"].push_back(fuzzed);
    return level;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::MemorySource content = fuzz::ReadContentFolder();
    FuzzedDataProvider in(data, size);
    auto files = std::make_unique<fuzz::ContentWithInput>(content);
    for (int i = 0; i < kTemplates; ++i)
        files->Add(TemplateName(i) + ".json", MakeTemplate(in, i).dump());
    files->Add("Levels/Level0.json", MakeLevel(in, content).dump());

    game::GameContent game(std::move(files));
    std::unique_ptr<engine::Scene> played = fuzz::NewScene(game.Store());
    engine::Scene& scene = *played;
    // No data folder: the save stays in memory, at level 0.
    if (!game.Loader().LoadScene(scene, "scenes/Main").Ok())
        Fail("the game's main scene did not load");
    if (scene.ObjectCount() > 2 * engine::ContentLimits::kMaxObjects)
        Fail("the level created more objects than the cap allows");

    app::PlayBot bot(scene);
    for (int frame = 0; frame < kFrames && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        scene.Tick(kFrameSeconds);
        bot.AfterFrame();
    }
    return 0;
}
