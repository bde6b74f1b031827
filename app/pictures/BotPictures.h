#pragma once

#include "AppOptions.h"

namespace app {

// `--bot --level N --screenshot FILE`: the bot plays level N with the frontend's renderer
// drawing offscreen, and two pictures are written: FILE-start.png when the level waits for the
// first drag (the start camera, the level banner) and FILE-end.png when the end screen's button
// can be tapped.
//
// With `--frames-every K` FILE itself is a contact sheet instead: every Kth frame from the
// level's spawn (or, with `--frames-from finish`, from the end of the run) to the settled end
// screen, each labelled with its time since the spawn. Returns the program's exit code.
int RunBotPictures(const AppOptions& options);

}  // namespace app
