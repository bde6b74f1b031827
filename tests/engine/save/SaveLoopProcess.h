#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace save_tests {

// The save loop program (tests/save_loop) running as a child process, its standard output a
// pipe to this one, read line by line. The kill test starts one per round and kills it.
class SaveLoopProcess {
public:
    using Clock = std::chrono::steady_clock;

    SaveLoopProcess(const std::string& program, const std::string& folder) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe2");
        _output = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::vector<std::string> args = {program, folder};
        std::vector<char*> argv = {args[0].data(), args[1].data(), nullptr};
        const int error =
            ::posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (error != 0) {
            ::close(_output);
            throw std::system_error(error, std::generic_category(), "posix_spawn " + program);
        }
    }

    ~SaveLoopProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
        ::close(_output);
    }

    SaveLoopProcess(const SaveLoopProcess&) = delete;
    SaveLoopProcess& operator=(const SaveLoopProcess&) = delete;

    // The next whole line without its line break; nothing when the output ended or `deadline`
    // came first.
    std::optional<std::string> NextLine(Clock::time_point deadline) {
        for (;;) {
            if (std::optional<std::string> line = TakeLine())
                return line;
            if (_ended)
                return std::nullopt;
            // Waits to the microsecond: a kill due 300 us from now must not wait for the next
            // line instead, or every kill lands just after a save completes.
            const auto left =
                std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            const timespec timeout = {static_cast<time_t>(left.count() / 1'000'000'000),
                                      static_cast<long>(left.count() % 1'000'000'000)};
            pollfd ready = {_output, POLLIN, 0};
            const int n = ::ppoll(&ready, 1, &timeout, nullptr);
            if (n < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "poll");
            if (n > 0)
                ReadSome();
        }
    }

    // Kills the process at once (SIGKILL: no clean-up of any kind runs in it), collects the
    // whole lines it wrote before it died and returns its wait status.
    int KillAndReadTheRest(std::vector<std::string>& lines) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        while (!_ended)
            ReadSome();
        while (std::optional<std::string> line = TakeLine())
            lines.push_back(std::move(*line));
        return status;
    }

private:
    std::optional<std::string> TakeLine() {
        const size_t end = _pending.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        std::string line = _pending.substr(0, end);
        _pending.erase(0, end + 1);
        return line;
    }

    void ReadSome() {
        char buffer[4096];
        const ssize_t n = ::read(_output, buffer, sizeof buffer);
        if (n > 0) {
            _pending.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            _ended = true;  // a partial last line is dropped: it acknowledges nothing
        }
    }

    pid_t _pid = -1;
    int _output = -1;
    std::string _pending;
    bool _ended = false;
};

}  // namespace save_tests
