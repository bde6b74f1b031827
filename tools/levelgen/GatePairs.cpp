/*
 * Merges single gates that stand side by side in one greedy pass: each gate not yet taken looks
 * forward through the list for the first one that fits, so list order decides who is paired when
 * several would do.
 */
#include "GatePairs.h"

#include <cmath>

#include "game/player/GatePartners.h"

namespace levelgen {

namespace {

// `at` and `side` are already metres along and across the track.
bool SideBySide(const GateSource& a, const GateSource& b) {
    return game::GatePartners::InWindow({std::abs(a.at - b.at), std::abs(a.side - b.side)});
}

bool SlideAlike(const GateSource& a, const GateSource& b) {
    if (a.moving != b.moving)
        return false;
    // Slide settings count only when both gates move, and must then be exactly equal.
    return !a.moving || (a.moveDirection == b.moveDirection && a.moveDistance == b.moveDistance &&
                         a.moveDuration == b.moveDuration);
}

}  // namespace

std::vector<GateSource> PairSideBySideGates(const std::vector<GateSource>& gates) {
    std::vector<GateSource> written;
    std::vector<bool> paired(gates.size(), false);
    for (size_t i = 0; i < gates.size(); ++i) {
        if (paired[i])
            continue;
        const GateSource& first = gates[i];
        size_t match = gates.size();
        // `match` equal to the list size means none found yet. Gates without `type` neither seek
        // nor become a match.
        for (size_t j = i + 1; first.type && j < gates.size() && match == gates.size(); ++j) {
            const GateSource& other = gates[j];
            if (!paired[j] && other.type && SideBySide(first, other) && SlideAlike(first, other))
                match = j;
        }
        if (match == gates.size()) {
            written.push_back(first);
            continue;
        }
        paired[match] = true;
        const GateSource& second = gates[match];
        const bool firstIsLeft = first.side <= second.side;
        // The copy keeps the first gate's `at` and slide; sides -1 and 2 give a middle of 0.5.
        GateSource pair = first;
        pair.side = (first.side + second.side) * 0.5f;
        pair.type.reset();
        pair.left = firstIsLeft ? first.type : second.type;
        pair.right = firstIsLeft ? second.type : first.type;
        written.push_back(pair);
    }
    return written;
}

}  // namespace levelgen
