#pragma once

#include <cstdint>

namespace engine {

// Seeded, deterministic random numbers (PCG32), identical on every platform: the game's
// draws (brick pushes, coin drops, pitches) must replay exactly for a given seed.
//   Range(int min, int max)     -> min .. max-1   ("a random integer from -500 to 499")
//   Range(float min, float max) -> min .. max, both ends included
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    // Starts over on a stream of its own for `stream` (a level's number, say), made from the
    // seed last given to Seed: the same seed and stream draw the same numbers whatever was
    // drawn before. The seed itself stays, for the next stream.
    void SeedStream(uint64_t stream);
    uint32_t NextU32();

    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

private:
    void Start(uint64_t seed);

    uint64_t _seed = 0;
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace engine
