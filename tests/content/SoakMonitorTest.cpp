#include <gtest/gtest.h>

#include <string>

#include "SoakMonitor.h"

namespace {

using app::SoakWarmUp;

constexpr size_t kMB = size_t{1} << 20;

app::SoakSample Sample(int level, size_t rssMB, size_t kept, int pooled) {
    app::SoakSample sample;
    sample.level = level;
    sample.residentBytes = rssMB * kMB;
    sample.objects = kept + pooled + 500;  // the level's own objects are held to no bound
    sample.objectsKept = kept;
    sample.pooled = pooled;
    return sample;
}

// The settling levels set the peaks (the largest of each, whichever level it came from); a
// later level is held to peak + share + extra for counts and peak + slack for memory, and
// the message names the measure, the value and the bound.
TEST(SoakMonitor, LaterLevelsAreHeldToTheWarmUpPeaks) {
    const app::SoakLimits limits{
        .countShare = 0.25, .countExtra = 4, .residentSlackBytes = 8 * kMB};
    struct Case {
        app::SoakSample sample;
        std::string failure;  // empty: within bounds
    } cases[] = {
        {Sample(4, 108, 129, 79), ""},  // every measure right at its bound
        {Sample(4, 109, 100, 60),
         "rss: 109.0MB after level 4, bound 108.0MB (peak 100.0MB in 3 warm-up levels, plus "
         "8.0MB)"},
        {Sample(4, 100, 130, 60),
         "kept objects: 130 after level 4, bound 129 (peak 100 in 3 warm-up levels)"},
        {Sample(4, 100, 100, 80),
         "pooled: 80 after level 4, bound 79 (peak 60 in 3 warm-up levels)"},
    };
    for (const Case& c : cases) {
        app::SoakMonitor monitor(limits);
        EXPECT_FALSE(monitor.Check(Sample(1, 90, 100, 40), SoakWarmUp::Settling));
        EXPECT_FALSE(monitor.Check(Sample(2, 100, 80, 60), SoakWarmUp::Settling));
        EXPECT_FALSE(monitor.Check(Sample(3, 95, 90, 50), SoakWarmUp::Settling));
        EXPECT_EQ(monitor.Check(c.sample, SoakWarmUp::None).value_or(""), c.failure)
            << c.sample.Line();
    }
}

// The first play of a level late in the soak may raise the pools' and memory's peaks, however
// far, but kept objects do not depend on the level: they are held to the settling peak.
TEST(SoakMonitor, ANewLevelRaisesPoolsAndMemoryButNotKeptObjects) {
    app::SoakMonitor monitor;
    EXPECT_FALSE(monitor.Check(Sample(1, 100, 100, 60), SoakWarmUp::Settling));
    EXPECT_TRUE(monitor.Check(Sample(2, 100, 100, 200), SoakWarmUp::None));
    EXPECT_FALSE(monitor.Check(Sample(3, 300, 100, 200), SoakWarmUp::NewLevel));
    EXPECT_FALSE(monitor.Check(Sample(4, 300, 100, 200), SoakWarmUp::None));
    EXPECT_TRUE(monitor.Check(Sample(5, 100, 200, 60), SoakWarmUp::NewLevel));
}

}  // namespace
