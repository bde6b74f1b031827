#pragma once

// Real ways for the data folder to refuse a save: a full device, a file-size cap, a read-only
// folder. Each changes the whole process (or its mount namespace), so call them only in a
// throw-away copy of the test process (ForkedProcess.h).

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

namespace save_tests {

inline std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

inline bool WriteWholeFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// Gives this process a mount namespace of its own, so mounts made from here on are seen by no
// other process and vanish with it. As root that is one call; otherwise a new user namespace
// (where the kernel allows unprivileged ones) makes this process root inside it. False, with
// the reason, when neither is permitted (a container without the right, a locked-down kernel).
inline bool EnterPrivateMountNamespace(std::string& whyNot) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        const int asIs = errno;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            whyNot = "no private mount namespace (" + ErrorText(asIs) +
                     "), nor one inside a user namespace (" + ErrorText(errno) + ")";
            return false;
        }
        // Root inside stands for this user outside; setgroups must be refused first, and is
        // absent from old kernels.
        const bool mapped =
            (WriteWholeFile("/proc/self/setgroups", "deny") || errno == ENOENT) &&
            WriteWholeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
            WriteWholeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        if (!mapped) {
            whyNot = "could not map the user into a user namespace: " + ErrorText(errno);
            return false;
        }
    }
    // Mounts of a shared root would otherwise reach the other namespaces.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        whyNot = "could not make the mounts private: " + ErrorText(errno);
        return false;
    }
    return true;
}

// A memory file system of `bytes` (rounded up to whole pages) over `folder`.
inline bool MountSmallTmpfs(const std::string& folder, size_t bytes, std::string& whyNot) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        whyNot = "could not mount a tmpfs: " + ErrorText(errno);
        return false;
    }
    return true;
}

// Writes `path` until the device refuses more; true when it ended on ENOSPC.
inline bool FillTheDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'x');
    int error = 0;
    for (;;) {
        if (::write(fd, block.data(), block.size()) < 0) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    return error == ENOSPC;
}

// The mount flags of the mount `folder` lies on that a user namespace may not clear, so a
// remount repeats them.
inline unsigned long LockedMountFlags(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return 0;
    unsigned long flags = 0;
    const std::pair<unsigned long, unsigned long> kinds[] = {
        {ST_NOSUID, MS_NOSUID},   {ST_NODEV, MS_NODEV},           {ST_NOEXEC, MS_NOEXEC},
        {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME},
    };
    for (const auto& [statFlag, mountFlag] : kinds) {
        if (info.f_flag & statFlag)
            flags |= mountFlag;
    }
    return flags;
}

// Lays a read-only view of `folder` over itself (a bind mount, then a read-only remount):
// unlike permission bits, it stops root too. Unmount(folder) takes it away again.
inline bool MountReadOnly(const std::string& folder, std::string& whyNot) {
    const unsigned long locked = LockedMountFlags(folder);
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        whyNot = "could not bind the folder over itself: " + ErrorText(errno);
        return false;
    }
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | locked,
                nullptr) != 0) {
        whyNot = "could not remount the folder read-only: " + ErrorText(errno);
        return false;
    }
    return true;
}

inline bool Unmount(const std::string& folder) {
    return ::umount2(folder.c_str(), 0) == 0;
}

// Caps the size of every file this process writes, with SIGXFSZ ignored: a write that would
// pass the cap comes back short and the next one fails with EFBIG, as on a full device.
// RLIM_INFINITY lifts the cap (back up to the hard limit, which is never lowered).
inline void LimitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Takes from this process the capabilities that let root write where permission bits forbid
// it, so a folder without write permission really refuses its files. Only the effective set
// changes; the process is a throw-away copy anyway.
inline bool DropPermissionOverrides(std::string& whyNot) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, sets) != 0) {
        whyNot = "could not read the capabilities: " + ErrorText(errno);
        return false;
    }
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        sets[capability / 32].effective &= ~(1u << (capability % 32));
    }
    if (::syscall(SYS_capset, &header, sets) != 0) {
        whyNot = "could not drop the capabilities: " + ErrorText(errno);
        return false;
    }
    return true;
}

}  // namespace save_tests
