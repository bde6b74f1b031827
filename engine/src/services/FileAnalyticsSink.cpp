/*
 * Appends analytics events to a file in the data folder, one line of JSON each. Record opens the
 * file when first needed through EnsureOpen, starts a fresh one through Rotate when the size limit
 * would be passed, then writes and flushes. A failure to open, rotate or write sets _gaveUp, after
 * which later events are dropped without another attempt or log line.
 */
#include "engine/services/FileAnalyticsSink.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

nlohmann::json ToJson(const AnalyticsEvent& event) {
    switch (event.kind) {
        case AnalyticsEvent::Kind::Initialise:
            return {{"event", "initialise"}};
        case AnalyticsEvent::Kind::Design: {
            nlohmann::json line = {{"event", "design"}, {"name", event.name}};
            if (event.value)
                line["value"] = *event.value;  // NaN and infinities become null
            return line;
        }
        case AnalyticsEvent::Kind::Progression:
            return {{"event", "progression"},
                    {"name", event.name},
                    {"status", std::string(ToString(event.status))}};
    }
    return {};
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::string& dataFolder) {
    if (!dataFolder.empty())
        _path = (std::filesystem::path(dataFolder) / kFileName).string();
}

bool FileAnalyticsSink::EnsureOpen() {
    if (_out.is_open())
        return true;
    if (_gaveUp)
        return false;
    // The early returns below rely on this: the next call stops at the check above, so the problem
    // is logged once and not per event.
    _gaveUp = true;  // until proven otherwise
    if (_path.empty()) {
        Log::Info("Analytics: no data folder is set; events are not written");
        return false;
    }
    std::error_code error;
    const auto status = std::filesystem::status(_path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Error("Analytics: ", _path, " is not a regular file; events are dropped");
        return false;
    }
    const auto size = std::filesystem::exists(status) ? std::filesystem::file_size(_path, error)
                                                      : std::uintmax_t{0};
    // Starts from what is already in the file, so the limit covers earlier runs too. A size that
    // cannot be read counts as 0.
    _bytes = error ? 0 : static_cast<size_t>(size);
    _out.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!_out) {
        Log::Error("Analytics: could not open ", _path, " for appending; events are dropped");
        return false;
    }
    _gaveUp = false;
    return true;
}

bool FileAnalyticsSink::Rotate() {
    _out.close();
    std::error_code error;
    // The full file becomes the one ".1" copy and replaces the previous copy.
    std::filesystem::rename(_path, _path + ".1", error);
    _out.open(_path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (error || !_out) {
        Log::Error("Analytics: could not start a new ", _path, " past ", kMaxFileBytes,
                   " bytes; events are dropped");
        _out.close();
        _gaveUp = true;
        return false;
    }
    _bytes = 0;
    return true;
}

void FileAnalyticsSink::Record(const AnalyticsEvent& event) {
    if (!EnsureOpen())
        return;
    // Names are the game's own text; a malformed byte is replaced rather than ending the game.
    const std::string line =
        ToJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // An empty file takes a line of any length, so rotation is not tried when there is nothing to
    // move away.
    if (_bytes > 0 && _bytes + line.size() > kMaxFileBytes && !Rotate())
        return;
    _out << line;
    // Flushing per event hands the line to the system at once and lets a failed write show in the
    // stream state tested below.
    _out.flush();
    _bytes += line.size();
    if (!_out) {
        Log::Error("Analytics: could not write to ", _path, "; events are dropped");
        _out.close();
        _gaveUp = true;
    }
}

}  // namespace engine
