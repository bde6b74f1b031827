#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The handful of file calls the save store makes, one virtual per system call, so a test can
// fail any single one of them (full disk, read-only folder, a lost fsync) and the store's
// save sequence can be checked step by step.
//
// Every call returns 0 on success or an errno value (ENOENT, ENOSPC, EIO, EINTR, ...). Calls
// do exactly one thing: no retries beyond what is stated, no logging. Paths are plain
// strings in the platform's encoding.
class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // Creates or truncates `path` for writing (owner read/write).
    virtual int OpenForWrite(const std::string& path, Handle& file) = 0;
    // One write: may write fewer than `size` bytes (`written` says how many) or fail with
    // EINTR before writing anything. The caller loops.
    virtual int Write(Handle file, const char* data, size_t size, size_t& written) = 0;
    // Flushes the file's data to the storage device.
    virtual int Sync(Handle file) = 0;
    // Releases the handle even when it reports an error (a late write-back failure).
    virtual int Close(Handle file) = 0;
    // Replaces `to` with `from` in one step (both in the same folder).
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // ENOENT when there is no such file.
    virtual int Unlink(const std::string& path) = 0;
    // Reads at most `limit` bytes of the file into `contents` (a caller that wants to know
    // whether a file is over a cap asks for one byte more). ENOENT when absent; EINVAL, without
    // waiting, when the path is not a regular file (a folder, a pipe, a device). A limit of 0
    // reads nothing and only tells whether the file is there.
    virtual int ReadFile(const std::string& path, size_t limit, std::string& contents) = 0;
    // Makes renames and unlinks inside `folder` durable.
    virtual int SyncFolder(const std::string& folder) = 0;
};

}  // namespace engine
