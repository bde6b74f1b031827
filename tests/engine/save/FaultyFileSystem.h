#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/PosixFileSystem.h"

namespace save_tests {

// The real POSIX calls with faults on request: fail the n-th call from now (or every call from
// it on), cut writes short, interrupt them. Records each call's name in order, so a test can
// learn the sequence of a save and then fail each step in turn.
class FaultyFileSystem final : public engine::FileSystem {
public:
    std::vector<std::string> calls;
    size_t maxWriteChunk = SIZE_MAX;  // writes move at most this many bytes
    bool interruptEveryOtherWrite = false;

    // Fails call number `index` (0 = the next call) with `error`; with `persist`, every call
    // after it fails too, until Heal().
    void FailCall(size_t index, int error, bool persist = false) {
        _failAt = calls.size() + index;
        _error = error;
        _persist = persist;
    }
    void Heal() { _failAt.reset(); }

    int OpenForWrite(const std::string& path, Handle& file) override {
        if (int e = Fault("open"))
            return e;
        return _real.OpenForWrite(path, file);
    }
    int Write(Handle file, const char* data, size_t size, size_t& written) override {
        if (int e = Fault("write"))
            return e;
        if (interruptEveryOtherWrite && (_writes++ % 2 == 0))
            return EINTR;
        return _real.Write(file, data, std::min(size, maxWriteChunk), written);
    }
    int Sync(Handle file) override {
        if (int e = Fault("sync"))
            return e;
        return _real.Sync(file);
    }
    int Close(Handle file) override {
        int e = Fault("close");
        int real = _real.Close(file);  // the handle is released either way
        return e ? e : real;
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (int e = Fault("rename"))
            return e;
        return _real.Rename(from, to);
    }
    int Unlink(const std::string& path) override {
        if (int e = Fault("unlink"))
            return e;
        return _real.Unlink(path);
    }
    int ReadFile(const std::string& path, size_t limit, std::string& contents) override {
        if (int e = Fault("read"))
            return e;
        return _real.ReadFile(path, limit, contents);
    }
    int SyncFolder(const std::string& folder) override {
        if (int e = Fault("sync folder"))
            return e;
        return _real.SyncFolder(folder);
    }

private:
    int Fault(const char* name) {
        size_t index = calls.size();
        calls.emplace_back(name);
        if (!_failAt || index < *_failAt)
            return 0;
        if (index == *_failAt || _persist)
            return _error;
        return 0;
    }

    engine::PosixFileSystem _real;
    std::optional<size_t> _failAt;
    int _error = EIO;
    bool _persist = false;
    size_t _writes = 0;
};

}  // namespace save_tests
