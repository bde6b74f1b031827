#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<uint32_t> Draws(engine::Random& random, int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.NextU32());
    return draws;
}

// A stream depends on the seed and its number only: not on what was drawn before it, nor on
// the streams started before it.
TEST(RandomStream, TheSameSeedAndStreamDrawTheSameWhateverCameBefore) {
    engine::Random fresh(7);
    fresh.SeedStream(5);
    const std::vector<uint32_t> expected = Draws(fresh, 16);

    engine::Random used(7);
    Draws(used, 1000);
    used.SeedStream(12);
    Draws(used, 3);
    used.SeedStream(5);
    EXPECT_EQ(Draws(used, 16), expected);
}

TEST(RandomStream, NeighbouringStreamsAndSeedsDiffer) {
    auto streamOf = [](uint64_t seed, uint64_t stream) {
        engine::Random random(seed);
        random.SeedStream(stream);
        return Draws(random, 8);
    };
    const std::vector<uint32_t> base = streamOf(1, 4);
    EXPECT_NE(base, streamOf(1, 5));
    EXPECT_NE(base, streamOf(2, 4));
    engine::Random plain(1);
    EXPECT_NE(base, Draws(plain, 8)) << "a stream is not the seed's own sequence";
}

}  // namespace
