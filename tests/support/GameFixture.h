#pragma once

// The shared fixture of the game's tests: a scene with every engine and game component class
// registered, the repository's content folder behind an in-memory layer that tests fill with
// small files, a memory analytics sink, a settable clock and a temporary data folder (so the
// platform's save store writes real files there).
//
//   testing_support::GameFixture game;
//   game.AddContentFile("Levels/Level0.json", R"({"name": "Level0", ...})");
//   auto roots = game.LoadScene(R"({"objects": [...]})");
//   game.StepSeconds(1.0f);
//   game.Restart();  // the app starting again on the same data folder
//
// Header-only: it is compiled only into the test programs that link the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "TestScene.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/DirectorySource.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "engine/services/Clock.h"
#include "engine/services/MemoryAnalyticsSink.h"
#include "engine/services/Platform.h"
#include "game/GameContent.h"

namespace testing_support {

// Content files: ones a test added in memory first, then the repository's content folder.
class LayeredContentSource final : public engine::FileSource {
public:
    explicit LayeredContentSource(std::filesystem::path root) : _disk(std::move(root)) {}

    void Add(std::string relativePath, std::string text) {
        _memory.Add(std::move(relativePath), std::move(text));
    }

    engine::FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override {
        engine::FileReadResult fromMemory = _memory.Read(relativePath, maxBytes);
        if (fromMemory.text || !fromMemory.notFound)
            return fromMemory;
        return _disk.Read(relativePath, maxBytes);
    }

private:
    engine::MemorySource _memory;
    engine::DirectorySource _disk;
};

class GameFixture {
public:
    // 2026-03-01 12:00:00 UTC: the clock's time when a fixture starts.
    static constexpr int64_t kStartTicks =
        engine::Clock::kUnixEpochTicks + int64_t{1'772'366'400} * engine::Clock::kTicksPerSecond;
    static constexpr float kFrame = 1.0f / 30.0f;

    explicit GameFixture(uint64_t seed = 1)
        : _seed(seed),
          _content(TakeFiles(std::make_unique<LayeredContentSource>(BRICKTRACK_CONTENT_DIR))) {
        StartScene(kStartTicks);
    }

    ~GameFixture() { _scene.reset(); }  // before the assets its objects point at

    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    engine::Scene& Scene() { return *_scene; }
    engine::Platform& Platform() { return _scene->System<engine::Platform>(); }
    engine::AssetStore& Assets() { return _content.Store(); }
    engine::ContentLoader& Loader() { return _content.Loader(); }
    engine::MemoryAnalyticsSink& Analytics() { return *_analytics; }
    const engine::MemoryAnalyticsSink& Analytics() const { return *_analytics; }
    engine::ManualClock& Clock() { return *_clock; }
    const TempFolder& DataFolder() const { return _dataFolder; }

    // Adds a content file ("Levels/Level0.json", "templates/Vehicle.json") that hides a file of
    // the same path in the content folder. Add it before it is first loaded: assets are cached.
    void AddContentFile(std::string relativePath, std::string text) {
        _files->Add(std::move(relativePath), std::move(text));
    }

    // Loads a scene from JSON text; a content error fails the test and returns no roots.
    std::vector<engine::GameObject*> LoadScene(std::string_view json,
                                               std::string_view label = "test scene") {
        engine::SceneLoadResult result = _content.Loader().LoadSceneText(*_scene, json, label);
        if (!result.Ok())
            ADD_FAILURE() << result.errors.ToString();
        return result.roots;
    }

    // A template by asset name; a missing or broken one fails the test and returns null.
    const engine::Template* LoadTemplate(std::string_view name) {
        engine::ContentErrors errors;
        const engine::Template* found = _content.Loader().LoadTemplate(name, errors);
        if (!found)
            ADD_FAILURE() << errors.ToString();
        return found;
    }

    void StepFrames(int frames, float dt = kFrame) {
        testing_support::StepFrames(*_scene, frames, dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) {
        testing_support::StepSeconds(*_scene, seconds, dt);
    }
    // Steps frame by frame until `done` holds; the simulated seconds it took, or -1 when
    // `limit` seconds passed first.
    float StepUntil(const std::function<bool()>& done, float limit, float dt = kFrame) {
        float elapsed = 0.0f;
        while (elapsed < limit) {
            StepFrames(1, dt);
            elapsed += dt;
            if (done())
                return elapsed;
        }
        return -1.0f;
    }

    // Makes a template a pooled object ("Audio"/"ClipEffect"), as the game's set-up does; the
    // pool is created when it is new. Pools belong to the scene: call it again after Restart.
    void AddPooled(std::string_view pool, std::string_view object, std::string_view templateName,
                   int preload = 0) {
        const engine::Template* found = LoadTemplate(templateName);
        if (!found)
            return;
        engine::Pools& pools = _scene->System<engine::Pools>();
        pools.CreatePool(pool);
        pools.AddPrefab(pool, object, found->MakeFactory(), preload);
    }

    // Ends this run of the app and starts a new one on the same data folder and content,
    // with the clock where it stood (advance it to model time between the two).
    void Restart() {
        const int64_t now = _clock->NowUtcTicks();
        _scene.reset();
        StartScene(now);
    }

    // Carries out a pending scene load as the frontend does at the end of a frame: every
    // object that does not survive loads goes, then the named scene file is loaded. False
    // when nothing was requested; a content error fails the test.
    bool CarryOutSceneLoad() {
        std::optional<std::string> request = Platform().Application().TakeSceneLoadRequest();
        if (!request)
            return false;
        _scene->UnloadSceneObjects();
        engine::SceneLoadResult result = _content.Loader().LoadScene(*_scene, *request);
        if (!result.Ok())
            ADD_FAILURE() << result.errors.ToString();
        return true;
    }

private:
    // Keeps a pointer to the in-memory layer before the store takes the files over.
    std::unique_ptr<engine::FileSource> TakeFiles(std::unique_ptr<LayeredContentSource> files) {
        _files = files.get();
        return files;
    }

    void StartScene(int64_t clockTicks) {
        _scene = std::make_unique<engine::Scene>(_seed);
        engine::Platform& platform = _scene->System<engine::Platform>();
        platform.Application().SetDataFolder(_dataFolder.Path().string());
        auto analytics = std::make_unique<engine::MemoryAnalyticsSink>();
        _analytics = analytics.get();
        platform.SetAnalytics(std::move(analytics));
        auto clock = std::make_unique<engine::ManualClock>(clockTicks);
        _clock = clock.get();
        platform.SetClock(std::move(clock));
        _scene->System<engine::Resources>().SetStore(&_content.Store());
    }

    uint64_t _seed;
    TempFolder _dataFolder;
    LayeredContentSource* _files = nullptr;  // owned by the content's asset store
    game::GameContent _content;
    std::unique_ptr<engine::Scene> _scene;
    engine::MemoryAnalyticsSink* _analytics = nullptr;  // owned by the platform
    engine::ManualClock* _clock = nullptr;              // owned by the platform
};

}  // namespace testing_support
