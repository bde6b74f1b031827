/*
 * Checks the easing curves: each one in a table must start at 0, end at 1 and bend the way its
 * entry says. One loop samples the curves at 0, 0.25, 0.5 and 1 of their time. The second test
 * covers time outside that range, the default curve and one value worked out from a formula.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// How a curve sits at the middle of its time: below the line (slow start), above it (fast
// start) or on it (symmetric). Catches a name wired to the wrong curve.
enum class Middle { Below, Above, On };

struct EaseCase {
    Ease ease;
    Middle middle;
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithTheShapeItsNameSays) {
    const EaseCase cases[] = {
        {Ease::Linear, Middle::On},       {Ease::InSine, Middle::Below},
        {Ease::OutSine, Middle::Above},   {Ease::InOutSine, Middle::On},
        {Ease::InQuad, Middle::Below},    {Ease::OutQuad, Middle::Above},
        {Ease::InOutQuad, Middle::On},    {Ease::InCubic, Middle::Below},
        {Ease::OutCubic, Middle::Above},  {Ease::InOutCubic, Middle::On},
        {Ease::InQuart, Middle::Below},   {Ease::OutQuart, Middle::Above},
        {Ease::InOutQuart, Middle::On},   {Ease::InQuint, Middle::Below},
        {Ease::OutQuint, Middle::Above},  {Ease::InOutQuint, Middle::On},
        {Ease::InExpo, Middle::Below},    {Ease::OutExpo, Middle::Above},
        {Ease::InOutExpo, Middle::On},    {Ease::InCirc, Middle::Below},
        {Ease::OutCirc, Middle::Above},   {Ease::InOutCirc, Middle::On},
        {Ease::InElastic, Middle::Below}, {Ease::OutElastic, Middle::Above},
        {Ease::InOutElastic, Middle::On}, {Ease::InBack, Middle::Below},
        {Ease::OutBack, Middle::Above},   {Ease::InOutBack, Middle::On},
        {Ease::InBounce, Middle::Below},  {Ease::OutBounce, Middle::Above},
        {Ease::InOutBounce, Middle::On},
    };
    for (const EaseCase& c : cases) {
        // A failure is reported by the number of the enum value, as the table holds no names.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-3f);
        // The first quarter tells in from out for every family (elastic and back included).
        float quarter = EvaluateEase(c.ease, 0.25f);
        float middle = EvaluateEase(c.ease, 0.5f);
        // InQuad gives 0.0625 at a quarter of the time and OutQuad 0.4375, one on each side of the
        // line's 0.25. Symmetric curves may leave the line there, so they are checked only where
        // they cross it, at 0.5.
        switch (c.middle) {
            case Middle::Below:
                EXPECT_LT(quarter, 0.25f);
                break;
            case Middle::Above:
                EXPECT_GT(quarter, 0.25f);
                break;
            case Middle::On:
                EXPECT_NEAR(middle, 0.5f, 1e-4f);
                break;
        }
    }
}

TEST(Ease, ClampsTimeOutsideTheCurve) {
    // Compared with the curve's own value at the end of the range, so the clamp is tested exactly
    // and rounding in the curve does not matter.
    EXPECT_EQ(EvaluateEase(Ease::OutQuad, -0.5f), EvaluateEase(Ease::OutQuad, 0.0f));
    EXPECT_EQ(EvaluateEase(Ease::OutBounce, 1.5f), EvaluateEase(Ease::OutBounce, 1.0f));
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.25f), 1.0f - 0.75f * 0.75f);
}

}  // namespace
