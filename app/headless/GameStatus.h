#pragma once

#include <string>

namespace app {

// The game's state in one line of JSON, for a test driving the browser build from outside:
//   {"level":0,"state":2,"percent":0.312,"offset":-1.25,"tappable":true,"endScreen":false}
// level: the level index being played; state: the game state (0 level starting, 1 waiting for
// the first drag, 2 playing); percent: how far along the track the vehicle is (0..1); offset:
// its sideways position on the track in metres (right positive); tappable: the interface takes
// input; endScreen: the end screen is up. {"level":-1} before the game has started.
std::string GameStatusJson();

}  // namespace app
