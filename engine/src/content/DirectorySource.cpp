/*
 * Serves content files from a folder on disk, checking each path before joining it to the root,
 * because a path with a leading '/' would replace the root and ".." would climb out of it.
 */
#include "engine/content/DirectorySource.h"

namespace engine {

FileReadResult DirectorySource::Read(std::string_view relativePath, size_t maxBytes) const {
    if (!IsSafeContentPath(relativePath)) {
        FileReadResult refused;
        refused.error = "not a path inside the content folder";
        return refused;
    }
    return ReadDiskFile(_root / std::filesystem::path(relativePath), maxBytes);
}

}  // namespace engine
