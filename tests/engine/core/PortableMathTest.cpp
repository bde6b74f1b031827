/*
 * Checks the engine's own float math functions for accuracy against the C library's double
 * versions and for the exact bits of their results. Sweep feeds evenly spread arguments to a
 * callback, and FloatsApart expresses an error as a count of representable floats, so one limit
 * suits large and small results alike. Special values are compared bit for bit, and a digest over
 * many results shows whether a build computes anything differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/BitsAs.h"
#include "engine/core/PortableMath.h"

namespace {

namespace portable = engine::portable;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Evenly spread arguments over [lo, hi], odd fractions so no two sweeps share a point.
template <class Visit>
void Sweep(float lo, float hi, int count, Visit visit) {
    // Each point sits 0.37 of a step into its interval, so the ends are not visited: 2001 points
    // over -1 to 1 run from about -0.99963 to 0.99937, which keeps Asin and Acos inside their
    // domain.
    for (int i = 0; i < count; ++i)
        visit(lo + (hi - lo) * (static_cast<float>(i) + 0.37f) / static_cast<float>(count));
}

// How many floats apart two results are (0: the same float).
int64_t FloatsApart(float a, float b) {
    // Maps the bits so that integer order follows float order. The bits of a negative float, read
    // as an integer, rise with its magnitude, so they are subtracted from INT32_MIN: -0.0 becomes
    // 0, the same as +0.0, and the next float below becomes -1. The 64-bit result leaves room for
    // the difference of two far ends, which would overflow 32 bits.
    auto ordered = [](float f) {
        int32_t bits = engine::BitsAs<int32_t>(f);
        return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : static_cast<int64_t>(bits);
    };
    return std::llabs(ordered(a) - ordered(b));
}

// One row of the accuracy table. Both functions are plain pointers, so the lambdas given for exact
// cannot capture anything.
struct OneArgument {
    const char* name;
    float (*portable)(float);
    double (*exact)(double);  // the C library in double: far closer than a float ulp
    float lo;
    float hi;
};

TEST(PortableMath, EveryFunctionGivesTheNearestFloatOrItsNeighbour) {
    // The ranges keep results finite: Tan stops at 1.5, short of pi / 2, and Exp at 88, just below
    // its float overflow near 88.7. The second Sin row covers arguments many turns away from zero.
    const OneArgument cases[] = {
        {"Sin", portable::Sin, [](double x) { return std::sin(x); }, -40.0f, 40.0f},
        {"Sin far", portable::Sin, [](double x) { return std::sin(x); }, -1.0e5f, 1.0e5f},
        {"Cos", portable::Cos, [](double x) { return std::cos(x); }, -40.0f, 40.0f},
        {"Tan", portable::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"Asin", portable::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"Acos", portable::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"Atan", portable::Atan, [](double x) { return std::atan(x); }, -200.0f, 200.0f},
        {"Exp", portable::Exp, [](double x) { return std::exp(x); }, -87.0f, 88.0f},
        {"Log", portable::Log, [](double x) { return std::log(x); }, 1.0e-6f, 1.0e6f},
    };
    for (const OneArgument& c : cases) {
        int64_t worst = 0;
        Sweep(c.lo, c.hi, 20000, [&](float x) {
            float expected = static_cast<float>(c.exact(x));
            worst = std::max(worst, FloatsApart(c.portable(x), expected));
        });
        EXPECT_LE(worst, 1) << c.name;
    }

    int64_t worstAtan2 = 0;
    int64_t worstPow = 0;
    // Both arguments take either sign, so the 90000 pairs reach all four quadrants that Atan2 has
    // to tell apart.
    Sweep(-7.0f, 7.0f, 300, [&](float y) {
        Sweep(-7.0f, 7.0f, 300, [&](float x) {
            float expected = static_cast<float>(std::atan2(double{y}, double{x}));
            worstAtan2 = std::max(worstAtan2, FloatsApart(portable::Atan2(y, x), expected));
        });
    });
    // Bullet's damping raises numbers just under 1 to powers up to a few hundred.
    Sweep(0.0f, 4.0f, 300, [&](float base) {
        // Extreme pairs leave the float range: 0.005 to the power 29 underflows to 0, and to the
        // power -29 it overflows to infinity. When both sides do so, the distance is 0.
        Sweep(-30.0f, 30.0f, 300, [&](float power) {
            float expected = static_cast<float>(std::pow(double{base}, double{power}));
            worstPow = std::max(worstPow, FloatsApart(portable::Pow(base, power), expected));
        });
    });
    EXPECT_LE(worstAtan2, 1);
    EXPECT_LE(worstPow, 1);
}

TEST(PortableMath, EdgeValuesAreTheOnesTheCLibraryGives) {
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    const float pi = static_cast<float>(M_PI);
    const Case cases[] = {
        {"Sin(-0)", portable::Sin(-0.0f), -0.0f},
        {"Tan(-0)", portable::Tan(-0.0f), -0.0f},
        {"Asin(-0)", portable::Asin(-0.0f), -0.0f},
        {"Cos(0)", portable::Cos(0.0f), 1.0f},
        {"Asin(1)", portable::Asin(1.0f), pi / 2.0f},
        {"Acos(-1)", portable::Acos(-1.0f), pi},
        {"Acos(1)", portable::Acos(1.0f), 0.0f},
        {"Atan2(0, -0)", portable::Atan2(0.0f, -0.0f), pi},
        {"Atan2(-0, -0)", portable::Atan2(-0.0f, -0.0f), -pi},
        {"Atan2(-0, 1)", portable::Atan2(-0.0f, 1.0f), -0.0f},
        {"Atan2(1, 0)", portable::Atan2(1.0f, 0.0f), pi / 2.0f},
        {"Atan2(inf, -inf)", portable::Atan2(kInf, -kInf), 3.0f * pi / 4.0f},
        {"Atan2(-1, -inf)", portable::Atan2(-1.0f, -kInf), -pi},
        {"Atan(inf)", portable::Atan(kInf), pi / 2.0f},
        {"Exp(0)", portable::Exp(0.0f), 1.0f},
        {"Exp(-inf)", portable::Exp(-kInf), 0.0f},
        {"Exp(100)", portable::Exp(100.0f), kInf},
        {"Log(1)", portable::Log(1.0f), 0.0f},
        {"Log(0)", portable::Log(0.0f), -kInf},
        {"Pow(2, 3)", portable::Pow(2.0f, 3.0f), 8.0f},
        {"Pow(-2, 3)", portable::Pow(-2.0f, 3.0f), -8.0f},
        {"Pow(-2, 2)", portable::Pow(-2.0f, 2.0f), 4.0f},
        {"Pow(nan, 0)", portable::Pow(kNaN, 0.0f), 1.0f},
        {"Pow(1, nan)", portable::Pow(1.0f, kNaN), 1.0f},
        {"Pow(0, -1)", portable::Pow(0.0f, -1.0f), kInf},
        {"Pow(-0, -3)", portable::Pow(-0.0f, -3.0f), -kInf},
        {"Pow(-0, 3)", portable::Pow(-0.0f, 3.0f), -0.0f},
        {"Pow(0.5, inf)", portable::Pow(0.5f, kInf), 0.0f},
        {"Pow(-inf, -1)", portable::Pow(-kInf, -1.0f), -0.0f},
        {"Pow(0.25, 0.5)", portable::Pow(0.25f, 0.5f), 0.5f},
    };
    // Comparing bits tells -0 from +0, which float equality treats as equal, so a lost sign in a
    // row such as Tan(-0) or Pow(-0, 3) fails.
    for (const Case& c : cases)
        EXPECT_EQ(engine::BitsAs<uint32_t>(c.got), engine::BitsAs<uint32_t>(c.expected)) << c.what;

    // NaN has many bit patterns, so these results are tested with isnan instead of joining the
    // table above.
    const float nans[] = {portable::Sin(kInf),        portable::Cos(kNaN),
                          portable::Asin(1.5f),       portable::Acos(-1.0001f),
                          portable::Log(-1.0f),       portable::Pow(-2.0f, 0.5f),
                          portable::Atan2(kNaN, 1.0f)};
    for (float n : nans)
        EXPECT_TRUE(std::isnan(n));
}

// The point of these functions: every build computes the same bits. The digest of a sweep
// over every function is written here once, and the 64-bit Arm build runs this test too. A
// change to a series or its reduction shows here as a new digest: the recorded runs of the
// bot then play differently as well and must be recorded again.
TEST(PortableMath, TheSameBitsOnEveryBuild) {
    // The start value, the multiplier, the sweeps and the order of the mix calls all feed the
    // digest, so changing one of them alters it even when no math function has changed.
    uint64_t digest = 1469598103934665603ull;
    auto mix = [&](float value) {
        // Unsigned overflow wraps modulo 2 to the power 64, so the product is the same on each
        // platform. Multiplying after each xor makes the position of a value count too.
        digest = (digest ^ engine::BitsAs<uint32_t>(value)) * 1099511628211ull;
    };
    Sweep(-20.0f, 20.0f, 4001, [&](float x) {
        mix(portable::Sin(x));
        mix(portable::Cos(x));
        mix(portable::Tan(x));
        mix(portable::Atan(x));
        mix(portable::Exp(x));
        // The argument is above 0 at each point: x would be 0 only at i = 2000.13, which is not an
        // index.
        mix(portable::Log(std::fabs(x)));
        mix(portable::Atan2(x, 0.75f));
        mix(portable::Pow(0.98f, x * 10.0f));
    });
    Sweep(-1.0f, 1.0f, 2001, [&](float x) {
        mix(portable::Asin(x));
        mix(portable::Acos(x));
    });
    // The message prints the digest in hex, the form in which the expected constant is written.
    EXPECT_EQ(digest, 0x7dcc33029c596503ull) << std::hex << digest;
}

}  // namespace
