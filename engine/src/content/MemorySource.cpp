/*
 * Serves file contents from a map in memory, and reports a missing or oversized file through the
 * result's error text.
 */
#include "engine/content/MemorySource.h"

namespace engine {

MemorySource& MemorySource::Add(std::string relativePath, std::string text) {
    // Adding a path again replaces its earlier text.
    _files.insert_or_assign(std::move(relativePath), std::move(text));
    return *this;
}

FileReadResult MemorySource::Read(std::string_view relativePath, size_t maxBytes) const {
    FileReadResult result;
    auto it = _files.find(relativePath);
    if (it == _files.end()) {
        result.notFound = true;
        result.error = "no such file";
    } else if (it->second.size() > maxBytes) {
        result.error = FileTooLargeMessage(it->second.size(), maxBytes);
    } else {
        result.text = it->second;
    }
    return result;
}

}  // namespace engine
