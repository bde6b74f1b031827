#pragma once

#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/save/FileSystem.h"

namespace fuzz {

// The save store's file calls over a map of path to bytes, so a fuzzer can start the store
// thousands of times a second on files it writes itself. Every call succeeds unless the file
// is missing or a fault below is set for its path; a handle names the path it was opened for.
class MemoryFileSystem final : public engine::FileSystem {
public:
    std::map<std::string, std::string> files;
    // Files that are there but whose reads fail with this errno (EACCES, EIO; EINVAL for a
    // pipe or a folder in the file's place). The fault moves with the file when it is renamed.
    std::map<std::string, int> readErrors;
    // Files that cannot be renamed, replaced or deleted (EACCES).
    std::set<std::string> pinned;

    std::optional<std::string> Find(const std::string& path) const {
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }

    int OpenForWrite(const std::string& path, Handle& file) override {
        if (pinned.contains(path))
            return EACCES;
        readErrors.erase(path);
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
        if (pinned.contains(from) || pinned.contains(to))
            return EACCES;
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        readErrors.erase(to);
        if (auto fault = readErrors.find(from); fault != readErrors.end()) {
            readErrors[to] = fault->second;
            readErrors.erase(fault);
        }
        return 0;
    }
    int Unlink(const std::string& path) override {
        if (files.contains(path) && pinned.contains(path))
            return EACCES;
        readErrors.erase(path);
        return files.erase(path) ? 0 : ENOENT;
    }
    int ReadFile(const std::string& path, size_t limit, std::string& contents) override {
        auto it = files.find(path);
        if (it == files.end())
            return ENOENT;
        if (auto fault = readErrors.find(path); fault != readErrors.end())
            return fault->second;
        contents = it->second.substr(0, limit);
        return 0;
    }
    int SyncFolder(const std::string& /*folder*/) override { return 0; }

private:
    std::map<Handle, std::string> _open;
    Handle _nextHandle = 3;
};

}  // namespace fuzz
