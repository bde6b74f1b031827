#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/FileSource.h"
#include "engine/content/MemorySource.h"
#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryAnalyticsSink.h"
#include "engine/services/Platform.h"

namespace fuzz {

// Every file of the repository's content/, read once: the loader asks for the same
// templates, materials and sprites on every input, and the disk would be most of the time
// spent.
inline engine::MemorySource ReadContentFolder() {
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

// Files of one input over the content folder: a path the input holds is read from it, every
// other path from the content.
class ContentWithInput final : public engine::FileSource {
public:
    explicit ContentWithInput(const engine::MemorySource& content) : _content(content) {}

    void Add(std::string relativePath, std::string text) {
        _inputPaths.push_back(relativePath);
        _input.Add(std::move(relativePath), std::move(text));
    }

    engine::FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override {
        for (const std::string& path : _inputPaths) {
            if (path == relativePath)
                return _input.Read(relativePath, maxBytes);
        }
        return _content.Read(relativePath, maxBytes);
    }

private:
    const engine::MemorySource& _content;
    engine::MemorySource _input;
    std::vector<std::string> _inputPaths;
};

// A scene as the app prepares one: the store for game code that loads by name, events kept in
// memory, and no data folder, so the save store stays in memory too.
inline std::unique_ptr<engine::Scene> NewScene(engine::AssetStore& store) {
    auto scene = std::make_unique<engine::Scene>();
    scene->System<engine::Resources>().SetStore(&store);
    scene->System<engine::Platform>().SetAnalytics(std::make_unique<engine::MemoryAnalyticsSink>());
    return scene;
}

}  // namespace fuzz
