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
//   bot: level=0 result=won coins=7 bricks=31 frames=842 simulated=28.067s
// and returns ExitCode::Ok, or ExitCode::Unfinished when the frames ran out first.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
