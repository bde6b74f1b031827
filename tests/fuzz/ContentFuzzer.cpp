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

#include "FuzzContent.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/FileSource.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameContent.h"

namespace {

// The template name the input is loaded under, and its file.
constexpr std::string_view kInputTemplate = "fuzzed/Input";
constexpr std::string_view kInputFile = "fuzzed/Input.json";

std::unique_ptr<engine::FileSource> WithInput(const engine::MemorySource& content,
                                              std::string_view input) {
    auto files = std::make_unique<fuzz::ContentWithInput>(content);
    files->Add(std::string(kInputFile), std::string(input));
    return files;
}

// What one run of the app holds while it loads content: the game's content stack over the
// content folder and the input, and scenes as the app prepares them.
struct Session {
    Session(const engine::MemorySource& content, std::string_view input)
        : game(WithInput(content, input)) {}

    std::unique_ptr<engine::Scene> NewScene() { return fuzz::NewScene(game.Store()); }

    game::GameContent game;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "content fuzzer: %s\n", what);
    std::abort();
}

void LoadAsScene(Session& session, std::string_view input) {
    std::unique_ptr<engine::Scene> scene = session.NewScene();
    engine::SceneLoadResult loaded =
        session.game.Loader().LoadSceneText(*scene, input, "fuzzed scene");
    // A load builds everything or nothing.
    if (!loaded.Ok() && (scene->ObjectCount() != 0 || !loaded.roots.empty()))
        Fail("a scene that failed to load left objects behind");
}

void LoadAsTemplate(Session& session) {
    engine::ContentErrors errors;
    const engine::Template* loaded = session.game.Loader().LoadTemplate(kInputTemplate, errors);
    if (loaded == nullptr && errors.Empty())
        Fail("a template failed to load without saying why");
    if (loaded == nullptr)
        return;
    std::unique_ptr<engine::Scene> scene = session.NewScene();
    loaded->Instantiate(*scene, nullptr, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // And as a pool builds its objects: inactive first, woken when the pool hands one out.
    loaded->MakeFactory()(*scene, nullptr).SetActive(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Broken content is the point here: its error lines would only slow the run down.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::MemorySource content = fuzz::ReadContentFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Session session(content, input);
    LoadAsScene(session, input);
    LoadAsTemplate(session);
    return 0;
}
