/*
 * Checks that a spline built from a list of points is paced by distance, passes through its points
 * and gives usable directions. Curves are sampled by a percent of their length from 0 to 1.
 * Straight tracks have answers that can be worked out by hand, while the uneven S-bend is held
 * against its own points, length and neighbouring samples. The last test feeds in missing,
 * repeated and vertical points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/spline/Spline.h"

#include "VecNear.h"

namespace {

using engine::Spline;
using engine::SplinePoint;
using engine::SplineSample;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Only the position is given, so the normal and size of each point keep the defaults of
// SplinePoint.
Spline Through(std::vector<glm::vec3> positions) {
    std::vector<SplinePoint> points;
    for (glm::vec3 p : positions)
        points.push_back({p});
    return Spline(std::move(points));
}

// An S-bend with uneven spacing, like a generated track with a turn.
Spline Bend() {
    return Through({{0, 0, 0}, {10, 0, 0}, {14, 0, 6}, {20, 1, 8}, {40, 0, 8}});
}

TEST(Spline, StraightTrackIsEvenlyPacedAndFacesAlongIt) {
    Spline spline = Through({{0, 0, 0}, {30, 0, 0}});
    EXPECT_NEAR(spline.Length(), 30.0f, 1e-4f);
    for (double percent : {0.0, 0.2, 0.5, 1.0}) {
        SplineSample s = spline.Evaluate(percent);
        EXPECT_TRUE(VecNear(s.position, {30.0f * static_cast<float>(percent), 0, 0}, 1e-4f))
            << "position";
        EXPECT_TRUE(VecNear(s.tangent, {1, 0, 0}, 1e-5f)) << "tangent";
        EXPECT_TRUE(VecNear(s.normal, {0, 1, 0}, 1e-5f)) << "normal";
    }
    // Right of travel along +X in our left-handed frame, and the rotation agrees with it.
    SplineSample s = spline.Evaluate(0.5);
    EXPECT_TRUE(VecNear(s.Right(), {0, 0, -1}, 1e-5f)) << "right";
    EXPECT_TRUE(VecNear(s.Rotation() * engine::kForward, s.tangent, 1e-5f)) << "rotated forward";
    EXPECT_TRUE(VecNear(s.Rotation() * engine::kUp, s.normal, 1e-5f)) << "rotated up";
    EXPECT_TRUE(VecNear(s.Rotation() * engine::kRight, s.Right(), 1e-5f)) << "rotated right";
}

TEST(Spline, PassesThroughEveryPointAndEndsOnTheEnds) {
    Spline spline = Bend();
    EXPECT_TRUE(VecNear(spline.Evaluate(0.0).position, spline.Points().front().position, 1e-5f))
        << "start";
    EXPECT_TRUE(VecNear(spline.Evaluate(1.0).position, spline.Points().back().position, 1e-4f))
        << "end";
    for (const SplinePoint& p : spline.Points()) {
        float nearest = 1e9f;
        // The bend is at least 43 units long, so 4000 steps put samples about 0.011 apart and the
        // nearest one misses a point by about half of that. The limit of 0.02 leaves room for
        // this.
        for (int i = 0; i <= 4000; ++i) {
            nearest =
                std::min(nearest, glm::distance(spline.Evaluate(i / 4000.0).position, p.position));
        }
        EXPECT_LT(nearest, 0.02f) << "point " << p.position.x << ", " << p.position.z;
    }
}

TEST(Spline, EqualPercentStepsCoverEqualDistancesOnACurve) {
    Spline spline = Bend();
    const int steps = 200;
    const float step = spline.Length() / steps;
    float walked = 0.0f;
    for (int i = 0; i < steps; ++i) {
        // The casts keep the division in floating point; as integers, i / steps would be 0 for i
        // below 200.
        float chord = glm::distance(spline.Evaluate(double(i) / steps).position,
                                    spline.Evaluate(double(i + 1) / steps).position);
        // A chord is a little shorter than its arc; anything more means uneven pacing.
        EXPECT_NEAR(chord, step, step * 0.005f) << "step " << i;
        walked += chord;
    }
    // The sum has a tighter bound than single steps, 0.1 against 0.5 percent, so a small error
    // repeated in one direction still shows.
    EXPECT_NEAR(walked, spline.Length(), spline.Length() * 0.001f);
    EXPECT_NEAR(spline.EvaluateAtDistance(12.5f).distance, 12.5f, 1e-6f);
    EXPECT_NEAR(spline.DistanceToPercent(spline.PercentToDistance(0.37)), 0.37, 1e-6);
}

TEST(Spline, TangentFollowsTheCurve) {
    Spline spline = Bend();
    // The chord between two samples 0.0002 apart stands in for the true direction at its middle.
    // Starting at 1 and stopping at 99 keeps both samples inside the curve.
    for (int i = 1; i < 100; ++i) {
        double percent = i / 100.0;
        glm::vec3 ahead = spline.Evaluate(percent + 1e-4).position;
        glm::vec3 behind = spline.Evaluate(percent - 1e-4).position;
        EXPECT_TRUE(
            VecNear(spline.Evaluate(percent).tangent, glm::normalize(ahead - behind), 2e-3f))
            << "at " << percent;
    }
}

TEST(Spline, NormalsAreInterpolatedAndKeptPerpendicular) {
    // A banked straight: flat at the ends, tilted 45 degrees to the right in the middle.
    std::vector<SplinePoint> points = {{{0, 0, 0}, {0, 1, 0}, 1.0f},
                                       {{10, 0, 0}, {0, 1, -1}, 3.0f},
                                       {{20, 0, 0}, {0, 1, 0}, 1.0f}};
    Spline spline(points);
    // By symmetry half way is the middle point at x = 10, so its own size and its normal, scaled
    // to unit length, are expected.
    SplineSample middle = spline.Evaluate(0.5);
    EXPECT_TRUE(VecNear(middle.normal, glm::normalize(glm::vec3(0, 1, -1)), 1e-4f))
        << "banked normal";
    EXPECT_NEAR(middle.size, 3.0f, 1e-4f);

    // A normal that leans along the track is straightened, not trusted.
    Spline leaning({{{0, 0, 0}, {1, 1, 0}, 1.0f}, {{10, 0, 0}, {1, 1, 0}, 1.0f}});
    // Taking the part along the tangent (1, 0, 0) out of (1, 1, 0) leaves (0, 1, 0).
    EXPECT_TRUE(VecNear(leaning.Evaluate(0.5).normal, {0, 1, 0}, 1e-5f)) << "straightened normal";

    Spline bend = Bend();
    for (int i = 0; i <= 50; ++i) {
        SplineSample s = bend.Evaluate(i / 50.0);
        EXPECT_NEAR(glm::dot(s.normal, s.tangent), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-5f);
    }
}

TEST(Spline, DegenerateInputStaysFinite) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> positions;
        int keptPoints;  // a point repeated right after itself is dropped
        float length;
        glm::vec3 start;
    };
    // The repeated point leaves 3 of 4 points and a length of 5 + 5 = 10. The vertical track runs
    // along the up axis, so an up normal has no part perpendicular to the tangent and another one
    // has to be found.
    const std::vector<Case> cases = {
        {"no points", {}, 0, 0.0f, {0, 0, 0}},
        {"one point", {{3, 4, 5}}, 1, 0.0f, {3, 4, 5}},
        {"all on one spot", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 1, 0.0f, {1, 1, 1}},
        {"a repeated point", {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 3, 10.0f, {0, 0, 0}},
        {"straight up", {{0, 0, 0}, {0, 8, 0}}, 2, 8.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline spline = Through(c.positions);
        EXPECT_EQ(spline.PointCount(), c.keptPoints);
        EXPECT_NEAR(spline.Length(), c.length, 1e-3f);
        EXPECT_TRUE(VecNear(spline.Evaluate(0.0).position, c.start, 1e-5f)) << "start";
        // -1 and 2 lie outside the curve. The cases without length need a unit tangent too,
        // although their points give no direction.
        for (double percent : {-1.0, 0.0, 0.25, 0.5, 0.75, 1.0, 2.0}) {
            SplineSample s = spline.Evaluate(percent);
            EXPECT_TRUE(IsFinite(s.position) && IsFinite(s.tangent) && IsFinite(s.normal));
            EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(s.normal, s.tangent), 0.0f, 1e-5f);
        }
        // Both conversions clamp: a distance below 0 gives exactly 0, and a percent above 1 gives
        // the full length.
        EXPECT_EQ(spline.DistanceToPercent(-3.0f), 0.0);
        EXPECT_EQ(spline.PercentToDistance(5.0), spline.Length());
    }
}

}  // namespace
