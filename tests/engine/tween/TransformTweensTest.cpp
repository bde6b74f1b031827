/*
 * Runs tweens on transforms frame by frame and checks rotation, position, scale, jumps and shakes
 * on the way and at the end. Each test builds its own scene, starts tweens through the scene's
 * Tweens system and then steps the frames, mostly by a fixed time so that the moment of a check is
 * known. Linear easing is set where a midway value is worked out by hand. Shakes follow a random
 * path, so they are held to bounds, to their resting pose and to repeating under the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "support/TestScene.h"

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Scene;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using testing_support::StepFrames;

// Degrees between two rotations.
float AngleBetween(glm::quat a, glm::quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push the dot of two unit quaternions just past 1, where acos gives
    // NaN; the cap prevents that.
    float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle, hence the factor 2.
    return glm::degrees(2.0f * std::acos(d));
}

TEST(TransformTweens, FastRotationTurnsTheShortWayAndEulerModeTurnsThroughTheAngles) {
    struct Case {
        RotateMode mode;
        float midwayZ;  // z angle half way, as the transform reports it (0..360)
    };
    // The short way from 0 to 350 is -10 degrees, so half way is -5, reported as 355. Through the
    // angles, half way is 350 / 2 = 175.
    for (Case c : {Case{RotateMode::Fast, 355.0f}, Case{RotateMode::Euler, 175.0f}}) {
        SCOPED_TRACE(c.midwayZ);
        Scene scene;
        Transform& t = scene.CreateObject("Spinner").transform();
        scene.System<Tweens>()
            .LocalRotate(t, {0.0f, 0.0f, 350.0f}, 1.0f, c.mode)
            .SetEase(Ease::Linear);
        StepFrames(scene, 5, 0.1f);
        EXPECT_NEAR(t.LocalEulerAngles().z, c.midwayZ, 0.01f);
        StepFrames(scene, 5, 0.1f);
        // Both modes must end on the same orientation, so rotations are compared here and not
        // angles.
        EXPECT_LT(AngleBetween(t.LocalRotation(), engine::Euler(0.0f, 0.0f, 350.0f)), 0.01f);
    }
}

TEST(TransformTweens, WorldRotationReachesTheWorldOrientationUnderARotatedParent) {
    Scene scene;
    Transform& parent = scene.CreateObject("Parent").transform();
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Transform& t = scene.CreateObject("Child", &parent).transform();
    // The child starts out turned by its parent's 90 degrees. Writing the target as a local
    // rotation would leave that turn in the result, so the tween has to make up for the parent.
    scene.System<Tweens>().Rotate(t, {25.0f, 0.0f, 0.0f}, 0.5f);
    StepFrames(scene, 20);
    EXPECT_LT(AngleBetween(t.Rotation(), engine::Euler(25.0f, 0.0f, 0.0f)), 0.01f);
}

TEST(TransformTweens, MovesInWorldAndLocalSpaceAndByAxis) {
    Scene scene;
    Tweens& tweens = scene.System<Tweens>();
    Transform& parent = scene.CreateObject("Parent").transform();
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    Transform& world = scene.CreateObject("World", &parent).transform();
    Transform& local = scene.CreateObject("Local", &parent).transform();
    Transform& axes = scene.CreateObject("Axes", &parent).transform();
    axes.SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The same numbers in two spaces: under a parent at x = 10, the first child ends at local x =
    // -6 and the second at world x = 14.
    tweens.Move(world, {4.0f, 5.0f, 6.0f}, 1.0f);
    tweens.LocalMove(local, {4.0f, 5.0f, 6.0f}, 1.0f);
    // Two axis tweens on one transform at once, each leaving the other axes alone.
    tweens.LocalMoveY(axes, -2.0f, 1.0f).SetEase(Ease::Linear);
    // This x is in world space, so 20 under the parent at 10 is local 10, as the last check
    // expects.
    tweens.MoveX(axes, 20.0f, 0.5f);
    StepFrames(scene, 5, 0.1f);
    // At 0.5 s the x tween is finished and sits exactly on its end, while y is half way from 2 to
    // -2, at 0.
    EXPECT_EQ(axes.Position().x, 20.0f);
    EXPECT_NEAR(axes.LocalPosition().y, 0.0f, 1e-5f);
    StepFrames(scene, 6, 0.1f);
    EXPECT_LT(glm::distance(world.Position(), glm::vec3(4.0f, 5.0f, 6.0f)), 1e-5f);
    EXPECT_EQ(local.LocalPosition(), glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(axes.LocalPosition(), glm::vec3(10.0f, -2.0f, 3.0f));
}

TEST(TransformTweens, ScalesToAVectorOrUniformly) {
    Scene scene;
    Transform& a = scene.CreateObject("A").transform();
    Transform& b = scene.CreateObject("B").transform();
    scene.System<Tweens>().Scale(a, 0.0f, 0.3f);
    // The delay adds to the duration, so this tween needs 0.4 s of the stepped time and not 0.3 s.
    scene.System<Tweens>().Scale(b, glm::vec3(1.0f, 2.0f, 3.0f), 0.3f).SetDelay(0.1f);
    StepFrames(scene, 15);
    EXPECT_EQ(a.LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(b.LocalScale(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(TransformTweens, JumpHopsAlongTheEasedPathAndLandsExactly) {
    Scene scene;
    Transform& t = scene.CreateObject("Coin").transform();
    t.SetLocalPosition({0.0f, 1.0f, 0.0f});
    scene.System<Tweens>().LocalJump(t, {4.0f, 1.0f, 2.0f}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    StepFrames(scene, 25, 0.01f);  // a quarter: top of the first hop
    // The ground path is a quarter done: x = 4 * 0.25 = 1 and z = 2 * 0.25 = 0.5. The hop adds its
    // full height of 2 to the ground at y = 1.
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().y, 3.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().z, 0.5f, 1e-4f);
    StepFrames(scene, 25, 0.01f);  // half way: between the hops, on the ground
    EXPECT_NEAR(t.LocalPosition().y, 1.0f, 1e-4f);
    StepFrames(scene, 15, 0.01f);  // 0.65 into the time: 0.3 into the second hop
    // Each hop takes 0.5 s, so 0.65 s is (0.65 - 0.5) / 0.5 = 0.3 into the second one. The
    // parabola 4 * 0.3 * 0.7 = 0.84 of the height 2 gives y = 2.68.
    EXPECT_NEAR(t.LocalPosition().y, 1.0f + 2.0f * 4.0f * 0.3f * 0.7f, 1e-3f);
    StepFrames(scene, 40, 0.01f);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(4.0f, 1.0f, 2.0f));
}

TEST(TransformTweens, SnappedJumpsSetWholeUnitsOnTheWayAndEndExactly) {
    Scene scene;
    Transform& parent = scene.CreateObject("Parent").transform();
    // With the parent off the grid by 0.25, a whole world position is a fractional local one, so
    // rounding in local space would fail the check in the loop.
    parent.SetLocalPosition({0.25f, 0.0f, 0.0f});
    Transform& t = scene.CreateObject("Coin", &parent).transform();
    const glm::vec3 end(7.5f, 0.0f, -3.0f);
    Tween jump = scene.System<Tweens>().Jump(t, end, 3.0f, 1, 1.0f, true);
    float highest = 0.0f;
    while (jump.IsActive()) {
        scene.Tick(1.0f / 30.0f);
        glm::vec3 p = t.Position();
        highest = std::max(highest, p.y);
        // Asked again after the tick, because the frame that finishes the jump sets the end
        // itself, and its x of 7.5 is not a whole number.
        if (jump.IsActive()) {
            EXPECT_EQ(p, glm::round(p)) << "frame " << scene.Time().frameCount;
        }
    }
    EXPECT_LT(glm::distance(t.Position(), end), 1e-5f);
    // Heights from 2.5 up round to 3, so the peak is exact even when no frame falls on the top of
    // the hop.
    EXPECT_EQ(highest, 3.0f);
}

// Runs a shake and returns the angle from the start rotation in every frame.
std::vector<float> ShakeAngles(uint64_t seed, bool fadeOut, float randomness, glm::vec3 strength,
                               glm::quat* last, glm::quat start) {
    Scene scene(seed);
    Transform& t = scene.CreateObject("Camera").transform();
    t.SetLocalRotation(start);
    scene.System<Tweens>().ShakeRotation(t, 1.0f, strength, 10, randomness, fadeOut);
    std::vector<float> angles;
    // 60 frames of 0.02 s make 1.2 s, longer than the 1 s shake, so the last rotation is taken
    // after it has ended.
    for (int i = 0; i < 60; ++i) {
        scene.Tick(1.0f / 50.0f);
        angles.push_back(AngleBetween(t.LocalRotation(), start));
    }
    *last = t.LocalRotation();
    return angles;
}

TEST(TransformTweens, ShakeRotationJittersAroundTheStartAndEndsOnIt) {
    // A start other than the identity shows whether the shake is applied on top of the start
    // rotation or replaces it.
    const glm::quat start = engine::Euler(10.0f, 20.0f, 30.0f);
    const glm::vec3 strength(0.0f, 0.0f, 20.0f);
    glm::quat last;
    for (bool fadeOut : {false, true}) {
        SCOPED_TRACE(fadeOut);
        std::vector<float> a = ShakeAngles(7, fadeOut, 90.0f, strength, &last, start);
        EXPECT_EQ(last, start) << "ends exactly on the start rotation";
        // The early window covers the first 0.2 s and the late one 0.82 to 0.98 s. The late window
        // stops before the frame at 1 s, where the shake comes to rest.
        float early = *std::max_element(a.begin(), a.begin() + 10);
        float late = *std::max_element(a.begin() + 40, a.begin() + 49);
        EXPECT_LE(*std::max_element(a.begin(), a.end()), 20.0f + 1e-3f);
        EXPECT_GT(early, 10.0f);
        if (fadeOut) {
            EXPECT_LT(late, 0.25f * 20.0f) << "the amplitude decays toward 0";
        } else {
            EXPECT_GT(late, 10.0f);
        }
    }
    EXPECT_EQ(ShakeAngles(7, true, 90.0f, strength, &last, start),
              ShakeAngles(7, true, 90.0f, strength, &last, start))
        << "the same seed shakes the same way";
    EXPECT_NE(ShakeAngles(7, true, 90.0f, strength, &last, start),
              ShakeAngles(8, true, 90.0f, strength, &last, start));
}

TEST(TransformTweens, ShakePositionJittersOnTheShakenAxesAndEndsOnTheStart) {
    Scene scene(5);
    Transform& t = scene.CreateObject("Camera").transform();
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    t.SetLocalPosition(start);
    const glm::vec3 strength(0.3f, 0.2f, 0.0f);
    scene.System<Tweens>().ShakePosition(t, 0.5f, strength, 20, 90.0f, true);
    glm::vec3 widest(0.0f);
    // 49 frames of 0.01 s stop just short of the 0.5 s duration, so the offsets belong to the
    // running shake; the two frames after the loop pass its end.
    for (int i = 0; i < 49; ++i) {
        scene.Tick(0.01f);
        const glm::vec3 offset = t.LocalPosition() - start;
        widest = glm::max(widest, glm::abs(offset));
        EXPECT_EQ(offset.z, 0.0f) << "an axis without strength stays put";
    }
    EXPECT_LE(widest.x, strength.x + 1e-5f);
    EXPECT_LE(widest.y, strength.y + 1e-5f);
    // Without a lower bound, a shake that never moved would pass the limits above.
    EXPECT_GT(widest.x + widest.y, 0.1f);
    StepFrames(scene, 2, 0.01f);
    EXPECT_EQ(t.LocalPosition(), start);
    EXPECT_EQ(t.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "only the position shakes";
}

TEST(TransformTweens, ShakeWithoutRandomnessGoesBackAndForthAlongOneDirection) {
    Scene scene(3);
    Transform& t = scene.CreateObject("Camera").transform();
    scene.System<Tweens>().ShakeRotation(t, 1.0f, glm::vec3(5.0f, 0.0f, 10.0f), 4, 0.0f, false);
    // Angles are read as 0 to 360, so a turn of -5 comes back as 355. Taking the difference from 0
    // restores the sign, which the comparison of opposite turns needs.
    auto signedAngles = [&t] {
        glm::vec3 e = t.LocalEulerAngles();
        return glm::vec3(engine::DeltaAngle(0.0f, e.x), engine::DeltaAngle(0.0f, e.y),
                         engine::DeltaAngle(0.0f, e.z));
    };
    // Four keyframes, 0.25 s apart: two turns in opposite directions, then back to rest.
    StepFrames(scene, 25, 0.01f);
    glm::vec3 first = signedAngles();
    StepFrames(scene, 25, 0.01f);
    glm::vec3 second = signedAngles();
    EXPECT_GT(glm::length(first), 4.0f);
    EXPECT_LT(glm::distance(first, -second), 1e-3f);
    EXPECT_NEAR(first.y, 0.0f, 1e-4f) << "only the axes with strength shake";
}

}  // namespace
