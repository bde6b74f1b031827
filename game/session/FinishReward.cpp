#include "game/session/FinishReward.h"

#include <cmath>

namespace game::FinishReward {

double For(int coins, float multiplier) {
    if (coins <= 0 || !(multiplier > 0.0f))
        return 0.0;
    // The multiplier comes from float arithmetic (1.1 is 1.10000002): rounded in double, five
    // coins at 1.1 make 5.5 and pay 6 as the player would reckon.
    const double exact = static_cast<double>(coins) * static_cast<double>(multiplier);
    return std::floor(exact + 0.5);
}

}  // namespace game::FinishReward
