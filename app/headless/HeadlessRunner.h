#pragma once

#include <iosfwd>

#include "AppOptions.h"

namespace app {

// Runs a scene with no window: registers every engine component and asset kind, loads
// options.scenePath, steps options.frames frames of options.dt seconds, and prints one
// summary line to `out`:
//   headless: frames=300 simulated=10.000s objects=3 wall=0.004s
// Returns ExitCode::Ok, or ExitCode::ContentError after printing the content errors to `err`.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
