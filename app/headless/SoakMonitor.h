#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// What the soak measures after each level.
struct SoakSample {
    int level = 0;             // levels played so far, this one included
    std::string levelName;     // the level played ("Level7")
    std::string result;        // how it went: "won", "lost"
    size_t residentBytes = 0;  // the process in physical memory
    size_t peakBytes = 0;      // the most it has held so far, this level included
    size_t objects = 0;        // live scene objects
    size_t objectsKept = 0;    // of those, the ones outside the level, its vehicle and
                               // the pools: what the game keeps from level to level
    int pooled = 0;            // instances the scene's pools have built, parked or out

    // "soak: level=100 played=Level7 result=won rss=23.2MB peak=26.0MB objects=1204 kept=126
    // pooled=310"
    std::string Line() const;
};

// How far past the warm-up peaks the soak lets its measures go.
struct SoakLimits {
    // Kept objects and pooled instances may pass the largest count seen in the warm-up by
    // this share plus a few: a level played again may spawn a few more coins or effects at
    // once than its first play did when its bricks fall otherwise, but anything kept per
    // level soon outgrows it.
    double countShare = 0.25;
    int countExtra = 16;
    // Resident memory may pass the largest value seen in the warm-up by this much. After the
    // first levels the curve moves by a megabyte or two as the allocator reuses and returns
    // pages; a leak of 16 kB a level passes the bound within a thousand levels. (Under the
    // address sanitizer freed memory waits in a quarantine first, 256 MB by default, which
    // takes tens of levels to fill: soak runs there set a small one, quarantine_size_mb.)
    size_t residentSlackBytes = size_t{16} << 20;
};

// Which peaks a level may raise.
enum class SoakWarmUp {
    None,      // none: the level is held to the peaks so far
    NewLevel,  // the first play of a level: pools and memory grow to what it needs
    Settling,  // the first levels of the soak: every measure settles
};

// Keeps the peaks of the warm-up levels and holds every other level to them (see
// SoakLimits). In the first levels of a soak everything settles; the first play of each
// level may still need more pooled effects and memory than the levels before it, but not
// more kept objects, which do not depend on the level. Once every level has been seen
// nothing may keep growing.
class SoakMonitor {
public:
    explicit SoakMonitor(SoakLimits limits = {}) : _limits(limits) {}

    // Takes the sample of a level. What the warm-up lets it raise it raises; the rest is held
    // to its bound. Returns what passed its bound, if anything ("pooled: 90 after level 400,
    // bound 82 ...").
    std::optional<std::string> Check(const SoakSample& sample, SoakWarmUp warmUp);

    int WarmUpLevels() const { return _warmUpLevels; }  // settling and new levels

private:
    size_t CountBound(size_t peak) const;

    SoakLimits _limits;
    SoakSample _peak;
    int _warmUpLevels = 0;
    int _settlingLevels = 0;
};

}  // namespace app
