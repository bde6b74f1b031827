#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to stderr unless the app or a test installs a sink; the sink is
// process-wide on purpose (like an engine's trace hook) and is set and cleared in plain
// sight by whoever owns the process, never by game code.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view line);

    template <class... Args>
    static void Info(const Args&... args) {
        Write(LogLevel::Info, Join(args...));
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Write(LogLevel::Warning, Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Write(LogLevel::Error, Join(args...));
    }

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects log lines for the lifetime of the object (tests use it to check diagnostics).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
};

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                                    \
    do {                                                                \
        if (!(cond))                                                    \
            ::engine::AssertFailed(#cond, message, __FILE__, __LINE__); \
    } while (false)

namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
}
