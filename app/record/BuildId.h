#pragma once

#include <string>

namespace app {

// The build that records or replays a run: the commit it was built from, "+changes" when
// the game's sources differed from it. Builds of one source for other machines (release,
// 64-bit Arm, the browser) share it, so their replays of one recording can be compared.
std::string BuildId();

}  // namespace app
