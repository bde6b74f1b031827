#pragma once

#include <iosfwd>

#include "AppOptions.h"

namespace app {

// Runs a scene with no window: registers every engine component and asset kind, loads
// options.scenePath, steps options.frames frames of options.dt seconds, and prints one
// summary line to `out`:
//   headless: frames=300 simulated=10.000s objects=3 wall=0.004s
// Returns ExitCode::Ok, or ExitCode::ContentError after printing the content errors to `err`.
//
// With options.bot the game's scene is played by PlayBot instead, from the level index
// options.level when one is given, until the next level has spawned (at most options.frames
// frames, five minutes of play when 0); it prints the bot's one line
//   bot: level=0 result=won coins=7 bricks=31 shots=24 quiet=2.467s frames=842 simulated=28.067s
// and returns ExitCode::Ok, or ExitCode::Unfinished when the frames ran out first. With
// options.timing it adds the wall time of the bot's frames (the heaviest of the run itself,
// the end screen's level turnover left out):
//   timing: frames=547 wall=0.041s simulated-per-wall=444.7x heaviest=0.345ms frame=87
//
// options.repeat plays the one level that many times, each in a fresh scene, a line for each.
//
// With a level range (--levels A-B) the bot plays each level of it once, each in a scene of
// its own started at that index, prints the line of each and then a summary
//   bots: levels=30 won=29 lost=1 unfinished=0 simulated=812.367s shots=940 quiet=2.533s
//         quiet-level=17
//         wall=20.511s
// and returns ExitCode::Ok when every level was finished, won or lost, else
// ExitCode::Unfinished.
//
// With options.soakLevels the bot plays that many levels in one scene instead (see
// SoakRunner.h).
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
