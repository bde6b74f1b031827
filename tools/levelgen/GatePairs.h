#pragma once

#include <vector>

#include "LevelSource.h"

namespace levelgen {

// Two single gates of a description that stand side by side (as close along and across the
// track as partners stand, game::GatePartners) and slide alike become one pair, written as
// partners sharing a post at their middle: the left one is the one further left. Everything
// else is kept as it is, in order; a pair takes the place of the first of its two gates.
std::vector<GateSource> PairSideBySideGates(const std::vector<GateSource>& gates);

}  // namespace levelgen
