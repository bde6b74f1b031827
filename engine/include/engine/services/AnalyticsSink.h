#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a level run stands, for progression events.
enum class ProgressionStatus { Start, Complete, Fail };
std::string_view ToString(ProgressionStatus status);  // "Start", "Complete", "Fail"

// One call the game made on its analytics service.
struct AnalyticsEvent {
    enum class Kind { Initialise, Design, Progression };

    Kind kind = Kind::Design;
    std::string name;                                     // empty for Initialise
    std::optional<float> value;                           // design events sent with a value
    ProgressionStatus status = ProgressionStatus::Start;  // progression events only

    bool operator==(const AnalyticsEvent&) const = default;
};

// The game's analytics service: "Game Launched", "Session:3:Played" with 95, progression
// "Level 007" started/completed/failed. The game calls the four operations; an implementation
// (a file log, a test's memory, a device SDK in the frontend) receives each as one
// AnalyticsEvent in Record. Called on the main loop only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    void Initialise();
    void DesignEvent(std::string_view name);
    void DesignEvent(std::string_view name, float value);
    void ProgressionEvent(ProgressionStatus status, std::string_view name);

protected:
    virtual void Record(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
