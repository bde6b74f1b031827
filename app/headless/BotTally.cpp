/*
 * Sums up the reports of several bot levels and formats the totals as one line.
 */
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
    shots += report.shots;
    // The first report is taken even when its quiet is 0, so quietLevel gets a real index. On a
    // tie the earlier level stays.
    if (quietLevel < 0 || report.quiet > quiet) {
        quiet = report.quiet;
        quietLevel = report.level;
    }
}

std::string BotTally::Counts() const {
    char text[192];
    std::snprintf(text, sizeof text,
                  "levels=%d won=%d lost=%d unfinished=%d simulated=%.3fs shots=%d quiet=%.3fs "
                  "quiet-level=%d",
                  levels, won, lost, unfinished, seconds, shots, quiet, quietLevel);
    return text;
}

}  // namespace app
