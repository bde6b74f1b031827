#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ToneBuffer.h"

namespace assetgen {

// One sound of the game: its file name under content/sounds (without ".wav"), its length and
// how to synthesise it.
struct SoundRecipe {
    std::string name;
    float seconds;
    std::function<void(ToneBuffer&)> synthesise;
};

// Every clip the audio controller and the scene name: button click, cannon shots, coin
// collects, stone break, brick knock, crash impact, gate chime, power box, the level won and
// lost jingles, and the music loop.
std::vector<SoundRecipe> GameSounds();

}  // namespace assetgen
