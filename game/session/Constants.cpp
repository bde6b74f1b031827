/*
 * Picks one of three colours for a meter value and reports invalid enumeration values.
 */
#include "game/session/Constants.h"

#include <stdexcept>
#include <string>

namespace game {

engine::Color Constants::MeterColor(float value) {
    if (value < 0.25f)
        return HitLow;
    // A value on a limit takes the higher band: 0.25 gives HitMedium.
    if (value < 0.7f)
        return HitMedium;
    return HitHigh;
}

void ThrowOutOfRange(const char* enumeration, int32_t value) {
    throw std::out_of_range(std::string(enumeration) + " has no value " + std::to_string(value));
}

}  // namespace game
