/*
 * Draws repeatable pseudo-random numbers, each NextU32 call advancing one 64-bit state. Seed keeps
 * its seed, so SeedStream can restart the generator from that seed and a stream number alone,
 * whatever was drawn before.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

// SplitMix64's finaliser: neighbouring streams (level 4, level 5) get unrelated seeds.
uint64_t Mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27u)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31u);
}

}  // namespace

void Random::Seed(uint64_t seed) {
    _seed = seed;
    Start(seed);
}

void Random::SeedStream(uint64_t stream) {
    Start(Mix(_seed ^ Mix(stream)));
}

void Random::Start(uint64_t seed) {
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined for a 32-bit value, into a shift by 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range consumes no draw.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use and identical everywhere.
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32u;
    // For Range(0, 6) a draw of 0x80000000 picks 3.
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::Value() {
    // 24 bits fit a float exactly, and this divisor lets both 0 and 1 come up.
    return static_cast<float>(NextU32() >> 8u) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
