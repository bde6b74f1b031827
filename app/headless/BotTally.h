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
    int shots = 0;
    double quiet = 0.0;  // the longest quiet of any level, and that level's index
    int quietLevel = -1;

    void Add(const BotReport& report);

    // "levels=30 won=29 lost=1 unfinished=0 simulated=812.367s shots=940 quiet=2.533s
    // quiet-level=17"
    std::string Counts() const;
};

}  // namespace app
