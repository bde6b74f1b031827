#pragma once

#include <iosfwd>

#include "AppOptions.h"

namespace app {

// The soak: the bot plays options.soakLevels levels one after another in ONE game scene, as a
// player would (a won level is claimed and the next one spawns, a lost one is retried, and
// once the game's levels have run out the game picks them itself), starting at options.level
// (-1: as saved). It checks:
//   - after every frame, that no transform or rigid body holds a NaN or an infinity;
//   - after every level, that the objects the game keeps from level to level, the pools'
//     instances and the resident memory stay within the bounds set by the warm-up (the
//     first levels, and the first play of each level: see SoakMonitor).
// It prints a sample of the measures along the way and a summary at the end:
//   soak: level=100 played=Level7 result=won rss=143.2MB objects=1204 kept=126 pooled=310
//   soak: levels=1000 won=960 lost=40 unfinished=0 simulated=...s warm-up=36 wall=...s
// The first failure is printed to `err` (object path and value, or the measure and its
// bound) and ends the run: ExitCode::SoakFailed, or ExitCode::Unfinished for a level not
// played to its end within the frame cap.
int RunSoak(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
