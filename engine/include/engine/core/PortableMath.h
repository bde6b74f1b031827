#pragma once

// Float functions that give the same bits on every build: desktop, 64-bit Arm and the browser.
//
// The C libraries the builds link compute sin, atan2, pow and the rest each their own way, and
// a physics world amplifies a last-bit difference into a different game within a few seconds.
// These compute in double with nothing but additions, multiplications, divisions and square
// roots (each exactly rounded on every IEEE machine), then round once to float, so every build
// gets the same result, and nearly always the float nearest the true value.
//
// Bullet is built so that its btSin, btAtan2, btPow and the rest call these (scripts/setup-bullet),
// and the engine and the game use them wherever a result can reach the simulation. Everything
// here needs -ffp-contract=off, as the whole build has it: a fused multiply-add rounds once where
// these expect two roundings.
//
// Self-contained on purpose (standard headers only, C++11): the Bullet build includes it too.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {
namespace portable {
namespace detail {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver2 = 1.5707963267948966;
constexpr double kPiOver4 = 0.7853981633974483;
constexpr double kPiOver6 = 0.5235987755982989;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in three parts, the first two of 28 bits each, so k * part is exact for any k a float
// argument gives: the remainder of a reduction keeps the bits a single constant would lose.
constexpr double kPiOver2Hi = 1.570796325802803;
constexpr double kPiOver2Mid = 9.920935739593517e-10;
constexpr double kPiOver2Lo = 5.721188726109832e-18;
constexpr double kTwoPi = 6.283185307179586;
// ln 2 in two parts, the first of 32 bits, so k * kLn2Hi is exact for every power of two.
constexpr double kLn2Hi = 0.6931471803691238;
constexpr double kLn2Lo = 1.9082149292705877e-10;
constexpr double kLog2E = 1.4426950408889634;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTanPiOver12 = 0.2679491924311227;
constexpr double kSqrtHalf = 0.7071067811865476;
// 1 / (2n + 1), the coefficients of the atan and atanh series.
constexpr double kOddReciprocals[] = {1.0 / 1,  1.0 / 3,  1.0 / 5,  1.0 / 7,  1.0 / 9,
                                      1.0 / 11, 1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19,
                                      1.0 / 21, 1.0 / 23, 1.0 / 25, 1.0 / 27, 1.0 / 29};

// Exact operations done on the bits, not through the C library (which x86-64 reaches with a
// call for each): the same values as std::floor, std::ldexp and std::frexp, only cheaper.
inline uint64_t DoubleBits(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

inline double DoubleFromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// floor(v) for |v| < 2^62.
inline double FloorSmall(double v) {
    double t = static_cast<double>(static_cast<int64_t>(v));
    return t > v ? t - 1.0 : t;
}

// 2^k for -1022 <= k <= 1023.
inline double PowerOfTwo(int k) {
    return DoubleFromBits(static_cast<uint64_t>(k + 1023) << 52);
}

// Series on [-pi/4, pi/4], truncated where the next term is below 1e-16 of the result.
inline double SinSeries(double r) {
    double r2 = r * r;
    double p = -1.0 / 1307674368000.0;
    p = 1.0 / 6227020800.0 + r2 * p;
    p = -1.0 / 39916800.0 + r2 * p;
    p = 1.0 / 362880.0 + r2 * p;
    p = -1.0 / 5040.0 + r2 * p;
    p = 1.0 / 120.0 + r2 * p;
    p = -1.0 / 6.0 + r2 * p;
    return r + r * (r2 * p);
}

inline double CosSeries(double r) {
    double r2 = r * r;
    double p = 1.0 / 20922789888000.0;
    p = -1.0 / 87178291200.0 + r2 * p;
    p = 1.0 / 479001600.0 + r2 * p;
    p = -1.0 / 3628800.0 + r2 * p;
    p = 1.0 / 40320.0 + r2 * p;
    p = -1.0 / 720.0 + r2 * p;
    p = 1.0 / 24.0 + r2 * p;
    p = -0.5 + r2 * p;
    return 1.0 + r2 * p;
}

// x as r + quadrant * pi/2 with r in about [-pi/4, pi/4].
struct QuarterTurns {
    double r;
    int quadrant;
};

inline QuarterTurns ReduceQuarterTurns(double x) {
    if (std::fabs(x) > 1.0e9)
        x = std::fmod(x, kTwoPi);  // exact; such angles mean nothing to a game anyway
    double k = FloorSmall(x * kTwoOverPi + 0.5);
    double r = ((x - k * kPiOver2Hi) - k * kPiOver2Mid) - k * kPiOver2Lo;
    return {r, static_cast<int>(static_cast<int64_t>(k) & 3)};
}

// atan on [0, 1]: shifted by pi/6 above tan(pi/12), then a series in at most 0.268.
inline double AtanUnit(double a) {
    double offset = 0.0;
    if (a > kTanPiOver12) {
        a = (a * kSqrt3 - 1.0) / (kSqrt3 + a);
        offset = kPiOver6;
    }
    double a2 = a * a;
    double p = kOddReciprocals[14];
    for (int n = 13; n >= 0; --n)
        p = kOddReciprocals[n] - a2 * p;
    return offset + a * p;
}

// atan2 for finite arguments, not both zero.
inline double Atan2Finite(double y, double x) {
    double ay = std::fabs(y);
    double ax = std::fabs(x);
    double angle = ay > ax ? kPiOver2 - AtanUnit(ax / ay) : AtanUnit(ay / ax);
    if (std::signbit(x))
        angle = kPi - angle;
    return std::copysign(angle, y);
}

inline double Exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.0)
        return std::numeric_limits<double>::infinity();
    if (x < -708.0)
        return 0.0;  // below 2^-1021: nothing a float can hold
    double k = FloorSmall(x * kLog2E + 0.5);
    double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= 0.35
    double p = 1.0 / 6227020800.0;
    p = 1.0 / 479001600.0 + r * p;
    p = 1.0 / 39916800.0 + r * p;
    p = 1.0 / 3628800.0 + r * p;
    p = 1.0 / 362880.0 + r * p;
    p = 1.0 / 40320.0 + r * p;
    p = 1.0 / 5040.0 + r * p;
    p = 1.0 / 720.0 + r * p;
    p = 1.0 / 120.0 + r * p;
    p = 1.0 / 24.0 + r * p;
    p = 1.0 / 6.0 + r * p;
    p = 0.5 + r * p;
    p = 1.0 + r * p;
    p = 1.0 + r * p;
    // p is within [0.7, 1.5] and k within [-1021, 1023]: a product by an exact power of two.
    int power = static_cast<int>(k);
    if (power == 1023)
        return p * 2.0 * PowerOfTwo(1022);
    return p * PowerOfTwo(power);
}

// Natural log of a positive, finite x.
inline double LogPositive(double x) {
    // x = m * 2^exponent with m in [0.5, 1); x comes from a float, so it is a normal double.
    uint64_t bits = DoubleBits(x);
    int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
    double m = DoubleFromBits((bits & 0x800fffffffffffffull) | (uint64_t{1022} << 52));
    if (m < kSqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    // log m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s;
    double p = kOddReciprocals[12];
    for (int n = 11; n >= 0; --n)
        p = kOddReciprocals[n] + s2 * p;
    double e = exponent;
    return e * kLn2Hi + (e * kLn2Lo + 2.0 * s * p);
}

inline double Log(double x) {
    if (std::isnan(x) || x < 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    return LogPositive(x);
}

}  // namespace detail

inline float Sin(float x) {
    if (!std::isfinite(x))
        return x - x;
    if (x == 0.0f)
        return x;  // keeps the sign of zero
    detail::QuarterTurns t = detail::ReduceQuarterTurns(x);
    double s = (t.quadrant & 1) ? detail::CosSeries(t.r) : detail::SinSeries(t.r);
    return static_cast<float>(t.quadrant & 2 ? -s : s);
}

inline float Cos(float x) {
    if (!std::isfinite(x))
        return x - x;
    detail::QuarterTurns t = detail::ReduceQuarterTurns(x);
    double c = (t.quadrant & 1) ? -detail::SinSeries(t.r) : detail::CosSeries(t.r);
    return static_cast<float>(t.quadrant & 2 ? -c : c);
}

inline float Tan(float x) {
    if (!std::isfinite(x))
        return x - x;
    if (x == 0.0f)
        return x;
    detail::QuarterTurns t = detail::ReduceQuarterTurns(x);
    double s = detail::SinSeries(t.r);
    double c = detail::CosSeries(t.r);
    return static_cast<float>((t.quadrant & 1) ? -c / s : s / c);
}

inline float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (std::isinf(x) || std::isinf(y)) {
        double angle = !std::isinf(y) ? 0.0 : !std::isinf(x) ? detail::kPiOver2 : detail::kPiOver4;
        if (std::signbit(x))
            angle = detail::kPi - angle;
        return static_cast<float>(std::copysign(angle, static_cast<double>(y)));
    }
    if (x == 0.0f && y == 0.0f)
        return std::copysign(std::signbit(x) ? static_cast<float>(detail::kPi) : 0.0f, y);
    return static_cast<float>(detail::Atan2Finite(y, x));
}

inline float Atan(float x) {
    if (std::isnan(x))
        return x;
    return Atan2(x, 1.0f);
}

inline float Asin(float x) {
    if (!(std::fabs(x) <= 1.0f))
        return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    if (d == 0.0)
        return x;  // keeps the sign of zero
    return static_cast<float>(detail::Atan2Finite(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

inline float Acos(float x) {
    if (!(std::fabs(x) <= 1.0f))
        return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    return static_cast<float>(detail::Atan2Finite(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

inline float Exp(float x) {
    return static_cast<float>(detail::Exp(x));
}

inline float Log(float x) {
    return static_cast<float>(detail::Log(x));
}

inline float Pow(float x, float y) {
    if (y == 0.0f || x == 1.0f)
        return 1.0f;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    double dx = x;
    double dy = y;
    if (dx > 0.0 && std::isfinite(dx) && std::isfinite(dy))
        return static_cast<float>(detail::Exp(dy * detail::LogPositive(dx)));
    bool yInteger = std::isfinite(dy) && std::floor(dy) == dy;
    bool yOdd = yInteger && std::fabs(dy) < 9007199254740992.0 && std::fmod(dy, 2.0) != 0.0;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::isinf(dy)) {
        double magnitude = std::fabs(dx);
        if (magnitude == 1.0)
            return 1.0f;
        return (magnitude > 1.0) == (dy > 0.0) ? kInfinity : 0.0f;
    }
    if (dx == 0.0 || std::isinf(dx)) {
        // Zero and infinity: only the sign and an odd integer power matter.
        bool large = (dx == 0.0) == (dy < 0.0);
        float magnitude = large ? kInfinity : 0.0f;
        return yOdd ? std::copysign(magnitude, x) : magnitude;
    }
    double sign = 1.0;
    if (dx < 0.0) {
        if (!yInteger)
            return std::numeric_limits<float>::quiet_NaN();
        if (yOdd)
            sign = -1.0;
        dx = -dx;
    }
    return static_cast<float>(sign * detail::Exp(dy * detail::LogPositive(dx)));
}

}  // namespace portable
}  // namespace engine
