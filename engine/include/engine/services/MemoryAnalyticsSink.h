#pragma once

#include <vector>

#include "engine/services/AnalyticsSink.h"

namespace engine {

// Keeps every event in the order it arrived, for tests that check what the game reported.
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void Clear() { _events.clear(); }

protected:
    void Record(const AnalyticsEvent& event) override { _events.push_back(event); }

private:
    std::vector<AnalyticsEvent> _events;
};

}  // namespace engine
