#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/services/AnalyticsSink.h"

namespace engine {

// The default analytics service: appends one JSON object per event to `analytics.jsonl` in
// the data folder (beside the save file), e.g.
//   {"event":"initialise"}
//   {"event":"design","name":"Session:3:Played","value":95.0}
//   {"event":"progression","name":"Level 007","status":"Complete"}
// The file opens on the first event and every line is flushed as it is written, so a killed
// game loses at most the line being written. With no data folder (a headless run that keeps
// nothing) or a file that cannot be opened, events are dropped after one log line.
//
// The file shares the data folder with the save, so it must never take the space a save
// needs: past kMaxFileBytes it is renamed to `analytics.jsonl.1` (replacing the one before)
// and a new one begins, so the two together never pass twice the cap. Only a regular file is
// appended to: a pipe or a folder in its place would stall or fail every event.
class FileAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    explicit FileAnalyticsSink(const std::string& dataFolder);

    // Empty when there is no data folder.
    const std::string& FilePath() const { return _path; }

protected:
    void Record(const AnalyticsEvent& event) override;

private:
    bool EnsureOpen();
    // Moves the full file to its rotated name and opens a new one; false when that failed.
    bool Rotate();

    std::string _path;
    std::ofstream _out;
    size_t _bytes = 0;     // in the file now
    bool _gaveUp = false;  // failed once and said so; drop quietly from now on
};

}  // namespace engine
