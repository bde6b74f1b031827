#pragma once

#include "engine/save/FileSystem.h"

namespace engine {

// FileSystem over the POSIX calls (Linux desktop and Android). Open, sync and read retry on
// EINTR; Write does not, so the save store's write loop sees it. Files open without blocking,
// so a pipe put where a save belongs never stalls the start of the game.
class PosixFileSystem final : public FileSystem {
public:
    int OpenForWrite(const std::string& path, Handle& file) override;
    int Write(Handle file, const char* data, size_t size, size_t& written) override;
    int Sync(Handle file) override;
    int Close(Handle file) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Unlink(const std::string& path) override;
    int ReadFile(const std::string& path, size_t limit, std::string& contents) override;
    int SyncFolder(const std::string& folder) override;
};

}  // namespace engine
