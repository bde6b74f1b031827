#include "BotTally.h"

#include <cstdio>

#include "PlayBot.h"

namespace app {

void BotTally::Add(const BotReport& report) {
    ++levels;
    if (!report.finished)
        ++unfinished;
    else if (report.won)
        ++won;
    else
        ++lost;
    seconds += report.seconds;
}

std::string BotTally::Counts() const {
    char text[128];
    std::snprintf(text, sizeof text, "levels=%d won=%d lost=%d unfinished=%d simulated=%.3fs",
                  levels, won, lost, unfinished, seconds);
    return text;
}

}  // namespace app
