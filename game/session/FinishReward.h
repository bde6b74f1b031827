#pragma once

namespace game {

// What a won level pays into the currency: the coins the cannon shot down the end lane, times
// the tap meter's multiplier (1.1 to 3.6), to the nearest whole coin (halves up). Three coins
// at the weakest meter pay 3; twenty at a full one pay 72. A loss pays nothing (the finish is
// never shot).
namespace FinishReward {

double For(int coins, float multiplier);

}  // namespace FinishReward

}  // namespace game
