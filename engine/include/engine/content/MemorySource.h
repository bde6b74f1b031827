#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/content/FileSource.h"

namespace engine {

// Content files held in memory: tests and benchmarks build small content sets with it.
class MemorySource final : public FileSource {
public:
    MemorySource& Add(std::string relativePath, std::string text);

    FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override;

private:
    std::map<std::string, std::string, std::less<>> _files;
};

}  // namespace engine
