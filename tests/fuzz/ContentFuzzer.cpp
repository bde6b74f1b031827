// Fuzzes the content loader as the game runs it: every engine and game component class and
// every engine asset kind registered, the repository's content/ beside the input. Each input
// is loaded twice, each time into a fresh scene with a fresh asset store:
//   - as a scene file (the app's --scene, or "scenes/Main"), built and woken;
//   - as a template or level file ("Levels/Level0"), loaded by name, instantiated as the
//     controller spawns a level and built as a pool builds its objects.
// Content errors are expected and fine; a crash, a leak or a sanitizer report is a fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/FileSource.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryAnalyticsSink.h"
#include "engine/services/Platform.h"
#include "game/GameComponents.h"

namespace {

// The template name the input is loaded under, and its file.
constexpr std::string_view kInputTemplate = "fuzzed/Input";
constexpr std::string_view kInputFile = "fuzzed/Input.json";

// Every file of content/, read once: the loader asks for the same templates, materials and
// sprites on every input, and the disk would be most of the time spent.
engine::MemorySource ReadContentFolder() {
    engine::MemorySource files;
    const std::filesystem::path root(BRICKTRACK_CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.Add(entry.path().lexically_relative(root).generic_string(),
                  {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    return files;
}

// The input under kInputFile, the content folder under everything else.
class InputOverContent final : public engine::FileSource {
public:
    InputOverContent(const engine::MemorySource& content, std::string_view input)
        : _content(content) {
        _input.Add(std::string(kInputFile), std::string(input));
    }

    engine::FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override {
        if (relativePath == kInputFile)
            return _input.Read(relativePath, maxBytes);
        return _content.Read(relativePath, maxBytes);
    }

private:
    const engine::MemorySource& _content;
    engine::MemorySource _input;
};

// What one run of the app holds while it loads content, as the app and the tests set it up.
struct Session {
    Session(const engine::ComponentRegistry& registry, const engine::MemorySource& content,
            std::string_view input)
        : store(std::make_unique<InputOverContent>(content, input)) {
        engine::RegisterEngineAssetKinds(store);
        loader = std::make_unique<engine::ContentLoader>(registry, store);
    }

    // A scene as the app prepares one: the store for game code that loads by name, events
    // kept in memory, and no data folder, so the save store stays in memory too.
    std::unique_ptr<engine::Scene> NewScene() {
        auto scene = std::make_unique<engine::Scene>();
        scene->System<engine::Resources>().SetStore(&store);
        scene->System<engine::Platform>().SetAnalytics(
            std::make_unique<engine::MemoryAnalyticsSink>());
        return scene;
    }

    engine::AssetStore store;
    std::unique_ptr<engine::ContentLoader> loader;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "content fuzzer: %s\n", what);
    std::abort();
}

void LoadAsScene(Session& session, std::string_view input) {
    std::unique_ptr<engine::Scene> scene = session.NewScene();
    engine::SceneLoadResult loaded = session.loader->LoadSceneText(*scene, input, "fuzzed scene");
    // A load builds everything or nothing.
    if (!loaded.Ok() && (scene->ObjectCount() != 0 || !loaded.roots.empty()))
        Fail("a scene that failed to load left objects behind");
}

void LoadAsTemplate(Session& session) {
    engine::ContentErrors errors;
    const engine::Template* loaded = session.loader->LoadTemplate(kInputTemplate, errors);
    if (loaded == nullptr && errors.Empty())
        Fail("a template failed to load without saying why");
    if (loaded == nullptr)
        return;
    std::unique_ptr<engine::Scene> scene = session.NewScene();
    loaded->Instantiate(*scene, nullptr, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // And as a pool builds its objects: inactive first, woken when the pool hands one out.
    loaded->MakeFactory()(*scene, nullptr).SetActive(true);
}

const engine::ComponentRegistry& Registry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::RegisterEngineComponents(r);
        game::RegisterGameComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Broken content is the point here: its error lines would only slow the run down.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::MemorySource content = ReadContentFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Session session(Registry(), content, input);
    LoadAsScene(session, input);
    LoadAsTemplate(session);
    return 0;
}
