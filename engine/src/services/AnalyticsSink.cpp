/*
 * Turns each analytics call into one event and hands it to Record, the single point they all pass
 * through. Names are copied into the event, so the caller's text need only last for the call.
 */
#include "engine/services/AnalyticsSink.h"

namespace engine {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

void AnalyticsSink::Initialise() {
    Record({AnalyticsEvent::Kind::Initialise, {}, {}, {}});
}

// The empty value keeps this event distinct from one reported with a value of 0.
void AnalyticsSink::DesignEvent(std::string_view name) {
    Record({AnalyticsEvent::Kind::Design, std::string(name), std::nullopt, {}});
}

void AnalyticsSink::DesignEvent(std::string_view name, float value) {
    Record({AnalyticsEvent::Kind::Design, std::string(name), value, {}});
}

void AnalyticsSink::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    Record({AnalyticsEvent::Kind::Progression, std::string(name), std::nullopt, status});
}

}  // namespace engine
