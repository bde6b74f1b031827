#pragma once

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
class FileAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit FileAnalyticsSink(const std::string& dataFolder);

    // Empty when there is no data folder.
    const std::string& FilePath() const { return _path; }

protected:
    void Record(const AnalyticsEvent& event) override;

private:
    bool EnsureOpen();

    std::string _path;
    std::ofstream _out;
    bool _gaveUp = false;  // failed once and said so; drop quietly from now on
};

}  // namespace engine
