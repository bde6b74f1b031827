#pragma once

#include <cerrno>

#include "engine/save/FileSystem.h"

namespace engine {

// The file calls of a save store that has no data folder: there is never a file to read,
// and every write succeeds and keeps nothing. The store then lives in memory only.
class DiscardingFileSystem final : public FileSystem {
public:
    int OpenForWrite(const std::string& /*path*/, Handle& file) override {
        file = 0;
        return 0;
    }
    int Write(Handle /*file*/, const char* /*data*/, size_t size, size_t& written) override {
        written = size;
        return 0;
    }
    int Sync(Handle /*file*/) override { return 0; }
    int Close(Handle /*file*/) override { return 0; }
    int Rename(const std::string& /*from*/, const std::string& /*to*/) override { return 0; }
    int Unlink(const std::string& /*path*/) override { return ENOENT; }
    int ReadFile(const std::string& /*path*/, size_t /*limit*/,
                 std::string& /*contents*/) override {
        return ENOENT;
    }
    int SyncFolder(const std::string& /*folder*/) override { return 0; }
};

}  // namespace engine
