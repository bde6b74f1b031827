#include "engine/services/FileAnalyticsSink.h"

#include <filesystem>
#include <nlohmann/json.hpp>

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
    _gaveUp = true;  // until proven otherwise
    if (_path.empty()) {
        Log::Info("Analytics: no data folder is set; events are not written");
        return false;
    }
    _out.open(_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!_out) {
        Log::Error("Analytics: could not open ", _path, " for appending; events are dropped");
        return false;
    }
    _gaveUp = false;
    return true;
}

void FileAnalyticsSink::Record(const AnalyticsEvent& event) {
    if (!EnsureOpen())
        return;
    // Names are the game's own text; a malformed byte is replaced rather than ending the game.
    _out << ToJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
    if (!_out) {
        Log::Error("Analytics: could not write to ", _path, "; events are dropped");
        _out.close();
        _gaveUp = true;
    }
}

}  // namespace engine
