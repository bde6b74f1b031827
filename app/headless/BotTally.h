#pragma once

#include <string>

namespace app {

struct BotReport;

// What several levels played by the bot came to.
struct BotTally {
    int levels = 0;
    int won = 0;
    int lost = 0;
    int unfinished = 0;
    double seconds = 0.0;  // simulated, over every level

    void Add(const BotReport& report);

    // "levels=30 won=29 lost=1 unfinished=0 simulated=812.367s"
    std::string Counts() const;
};

}  // namespace app
