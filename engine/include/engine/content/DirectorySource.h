#pragma once

#include <filesystem>

#include "engine/content/FileSource.h"

namespace engine {

// Content files in a folder on disk (the repository's content/ on a desktop).
class DirectorySource final : public FileSource {
public:
    explicit DirectorySource(std::filesystem::path root) : _root(std::move(root)) {}

    FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override;
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace engine
