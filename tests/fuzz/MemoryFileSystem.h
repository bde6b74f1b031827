#pragma once

#include <cerrno>
#include <map>
#include <optional>
#include <string>

#include "engine/save/FileSystem.h"

namespace fuzz {

// The save store's file calls over a map of path to bytes, so a fuzzer can start the store
// thousands of times a second on files it writes itself. Every call succeeds unless the file
// is missing; a handle names the path it was opened for.
class MemoryFileSystem final : public engine::FileSystem {
public:
    std::map<std::string, std::string> files;

    std::optional<std::string> Find(const std::string& path) const {
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }

    int OpenForWrite(const std::string& path, Handle& file) override {
        files[path].clear();
        _open[_nextHandle] = path;
        file = _nextHandle++;
        return 0;
    }
    int Write(Handle file, const char* data, size_t size, size_t& written) override {
        files[_open.at(file)].append(data, size);
        written = size;
        return 0;
    }
    int Sync(Handle /*file*/) override { return 0; }
    int Close(Handle file) override {
        _open.erase(file);
        return 0;
    }
    int Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end())
            return ENOENT;
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return 0;
    }
    int Unlink(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
    int ReadFile(const std::string& path, size_t limit, std::string& contents) override {
        auto it = files.find(path);
        if (it == files.end())
            return ENOENT;
        contents = it->second.substr(0, limit);
        return 0;
    }
    int SyncFolder(const std::string& /*folder*/) override { return 0; }

private:
    std::map<Handle, std::string> _open;
    Handle _nextHandle = 3;
};

}  // namespace fuzz
