#pragma once

#include <iosfwd>

#include "AppOptions.h"

namespace app {

// --replay FILE: plays a recorded run back with no window, through the game's own frame loop,
// every frame handed the recorded delta and pointer, and prints the result line of each level
// played (as the bot prints them) and then
//   replay: frames=842 state=1f2e3d4c5b6a7988 (same as recorded)
// A recording from another build (unless --any-build), or one that read content files that
// have changed since, is refused naming what differs, as is a damaged file (naming the byte
// offset): ExitCode::Refused. A replay whose lines or final state differ from those the
// recording ended with says so and returns ExitCode::Differs.
//
// --hash-every N prints "hash: frame=F state=H" after every N-th frame; --objects-at F prints
// each object's part of the hash after frame F ("object: frame=F hash=H active=1 pos=...
// path=Level/Wall/Brick[3]"). --compare LOG replays and checks each frame against another
// build's output of those two options, and reports the first frame whose state differs and,
// where LOG lists that frame's objects, which objects differ there; the replay then plays on
// to its lines, and returns ExitCode::Differs.
//
// FILE may be a folder: every .run file in it is replayed in turn and checked against how it
// ended when recorded, a line for each, then "runs: replayed=30 same=30 changed=0 refused=0".
int RunReplay(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
