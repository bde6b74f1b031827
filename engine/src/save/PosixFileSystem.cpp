/*
 * Carries out the file operations of the save code directly on POSIX calls and reports each
 * outcome as an errno value, with 0 for success. A handle from OpenForWrite belongs to the caller,
 * who passes it to Write and Sync and must end with Close. ReadFile and SyncFolder open and close
 * descriptors of their own.
 */
#include "engine/save/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {
namespace {

// Repeats a call that failed with EINTR; returns its result, with errno set on failure.
template <class Call>
auto RetryOnInterrupt(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Must run straight after the call whose result it gets, before anything else can change errno.
int ErrorOf(long result) {
    return result < 0 ? errno : 0;
}

}  // namespace

int PosixFileSystem::OpenForWrite(const std::string& path, Handle& file) {
    int fd = RetryOnInterrupt([&] {
        // O_NONBLOCK keeps the open from hanging when the path names a pipe without a reader.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0600);
    });
    if (fd < 0)
        return errno;
    file = fd;
    return 0;
}

// A short write counts as success, so the caller has to loop on `written`. EINTR is passed back
// rather than retried here; SaveFileSet::WriteTemporary repeats the call.
int PosixFileSystem::Write(Handle file, const char* data, size_t size, size_t& written) {
    ssize_t n = ::write(file, data, size);
    written = n > 0 ? static_cast<size_t>(n) : 0;
    return ErrorOf(n);
}

int PosixFileSystem::Sync(Handle file) {
    return ErrorOf(RetryOnInterrupt([&] { return ::fsync(file); }));
}

int PosixFileSystem::Close(Handle file) {
    // Linux and Android free the descriptor even when close is interrupted, so EINTR is not
    // retried (a retry could close a descriptor another thread has just been given).
    int result = ::close(file);
    return result < 0 && errno != EINTR ? errno : 0;
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    return ErrorOf(::rename(from.c_str(), to.c_str()));
}

int PosixFileSystem::Unlink(const std::string& path) {
    return ErrorOf(::unlink(path.c_str()));
}

// Reaching `limit` is not an error, so a caller that must notice an oversized file asks for one
// byte more than it accepts. A limit of 0 reads nothing and just tells whether the path opens as a
// regular file.
int PosixFileSystem::ReadFile(const std::string& path, size_t limit, std::string& contents) {
    contents.clear();
    int fd =
        RetryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return EINVAL;
    }
    int error = 0;
    char buffer[16 * 1024];
    while (contents.size() < limit) {
        // With a limit of 1048577 bytes, a large file takes 64 full buffers of 16384 and then a
        // read of 1 byte, provided no read comes up short.
        size_t want = std::min(sizeof buffer, limit - contents.size());
        ssize_t n = RetryOnInterrupt([&] { return ::read(fd, buffer, want); });
        if (n < 0) {
            // Saved now because the close below may overwrite errno.
            error = errno;
            break;
        }
        if (n == 0)
            break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return error;
}

// Syncing the folder itself is what makes renames and deletions inside it last through a power
// loss; syncing a file does not cover its name.
int PosixFileSystem::SyncFolder(const std::string& folder) {
    int fd = RetryOnInterrupt(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        return errno;
    int error = ErrorOf(RetryOnInterrupt([&] { return ::fsync(fd); }));
    ::close(fd);
    return error;
}

}  // namespace engine
