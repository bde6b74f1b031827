/*
 * Drives a vehicle along a spline by stepping scene frames and checks where it stands, which way
 * it faces and how far along it is. Track builds the usual pair of objects; each test then sets
 * speed, offset or percent on the follower and steps the scene. Percent runs from 0 to 1 over the
 * length of the track, so on the straight 30 unit track 0.5 is x = 15. SetSpline places the
 * vehicle at once, while the offset tests step a frame before they look.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "support/TestScene.h"

#include "VecNear.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::SplineComputer;
using engine::SplineFollower;
using testing_support::StepFrames;
using testing_support::StepSeconds;

// A track object and a vehicle following it, as a level sets them up.
struct Track {
    // The scene owns both components; the pointers below only refer to them. The spline pointer
    // must not be used after a test destroys the track object.
    Scene scene;
    SplineComputer* spline = nullptr;
    SplineFollower* follower = nullptr;

    explicit Track(std::vector<glm::vec3> points) {
        spline = scene.CreateObject("Track").AddComponent<SplineComputer>();
        // The points go in before the follower is linked, because linking places the vehicle on
        // the track straight away.
        spline->SetPoints(points);
        follower = scene.CreateObject("Vehicle").AddComponent<SplineFollower>();
        follower->SetSpline(spline);
    }
    engine::Transform& Vehicle() const { return follower->transform(); }
};

TEST(SplineFollower, DrivesAtFollowSpeedAlongTheTrack) {
    Track track({{0, 0, 0}, {30, 0, 0}});
    track.follower->follow = true;
    track.follower->followSpeed = 3.0f;
    StepSeconds(track.scene, 2.0f);
    // 3 units a second for 2 seconds is 6 units, and 6 of 30 is 0.2. The tolerance of 0.03 leaves
    // room for rounding in the frame steps.
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {6, 0, 0}, 0.03f));
    EXPECT_NEAR(track.follower->Percent(), 0.2, 1e-3);
    EXPECT_TRUE(VecNear(track.Vehicle().Forward(), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(VecNear(track.Vehicle().Up(), {0, 1, 0}, 1e-5f));

    // Time scale 0 (the game paused behind a panel) holds it in place.
    track.scene.Time().timeScale = 0.0f;
    StepSeconds(track.scene, 1.0f);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {6, 0, 0}, 0.03f));
}

TEST(SplineFollower, MotionOffsetIsRightAndUpOfTravel) {
    Track track({{0, 0, 0}, {30, 0, 0}});
    track.follower->SetPercent(0.5);
    track.follower->motionOffset = {2.0f, 0.0f};
    StepFrames(track.scene, 1);  // follow is off: it still stands where the offset says
    // Facing +X, the right-hand side in our left-handed Y-up frame is -Z.
    EXPECT_TRUE(VecNear(track.Vehicle().Right(), {0, 0, -1}, 1e-5f));
    // Halfway is x = 15, and 2 to the right is z = -2.
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {15, 0, -2}, 1e-4f));

    track.follower->motionOffset = {-1.0f, 1.5f};
    StepFrames(track.scene, 1);
    // A negative first value goes left, so -1 gives z = 1; the second value lifts it by 1.5. The
    // offset moves the vehicle only, and the percent stays as it was.
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {15, 1.5f, 1}, 1e-4f));
    EXPECT_EQ(track.follower->Percent(), 0.5);
}

TEST(SplineFollower, OffsetTurnsWithTheTrack) {
    // A right-angle turn: +X first, then +Z. On the second leg "right" is +X.
    Track track({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}});
    track.follower->motionOffset = {1.0f, 0.0f};
    track.follower->SetPercent(1.0);
    StepFrames(track.scene, 1);
    EXPECT_TRUE(VecNear(track.Vehicle().Forward(), {0, 0, 1}, 1e-3f));
    // The track ends at (20, 0, 20), and 1 to the right of +Z travel adds 1 to x.
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {21, 0, 20}, 1e-3f));
}

TEST(SplineFollower, StopsAtTheEndAndReportsItOnce) {
    Track track({{0, 0, 0}, {30, 0, 0}});
    int reached = 0;
    track.follower->onEndReached = [&] { ++reached; };
    track.follower->follow = true;
    track.follower->followSpeed = 10.0f;
    // 5 seconds at 10 units a second would cover 50 units, so the vehicle sits at the end for
    // about 2 seconds. The count of 1 shows it does not report on each of those frames.
    StepSeconds(track.scene, 5.0f);
    EXPECT_EQ(track.follower->Percent(), 1.0);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {30, 0, 0}, 1e-4f));
    EXPECT_EQ(reached, 1);

    track.follower->SetPercent(0.9);
    // From 0.9 only 3 units are left, which takes about 0.3 seconds.
    StepSeconds(track.scene, 1.0f);
    EXPECT_EQ(track.follower->Percent(), 1.0);
    EXPECT_EQ(reached, 2) << "reaching the end again after moving back reports again";

    // Backwards stops at the start, with no wrap either way.
    track.follower->followSpeed = -100.0f;
    // At 100 units a second the 30 units back are used up well within the second, and the rest of
    // the time must not carry it past 0.
    StepSeconds(track.scene, 1.0f);
    EXPECT_EQ(track.follower->Percent(), 0.0);
}

TEST(SplineFollower, SettingTheSplineStartsAtTheBeginningUnlessTold) {
    Track track({{0, 0, 0}, {30, 0, 0}});
    auto* other = track.scene.CreateObject("Other").AddComponent<SplineComputer>();
    std::vector<glm::vec3> points = {{0, 5, 0}, {0, 5, 40}};
    other->SetPoints(points);

    track.follower->SetPercent(0.7);
    // Without a second argument the old 0.7 is dropped, not carried over to the new spline.
    track.follower->SetSpline(other);
    EXPECT_EQ(track.follower->Percent(), 0.0);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {0, 5, 0}, 1e-4f)) << "placed at once";

    track.follower->SetSpline(track.spline, 0.5);
    EXPECT_EQ(track.follower->Percent(), 0.5);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {15, 0, 0}, 1e-4f));
}

TEST(SplineFollower, WithNoSplineOrALostOneItStandsStill) {
    Track track({{0, 0, 0}, {30, 0, 0}});
    track.follower->follow = true;
    track.follower->followSpeed = 3.0f;
    track.follower->SetSpline(nullptr);
    // Moved by hand, off any track. The zero tolerance means the follower must not write to the
    // position at all, even with follow still on.
    track.Vehicle().SetPosition({1, 2, 3});
    StepSeconds(track.scene, 1.0f);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), {1, 2, 3}, 0.0f));

    track.follower->SetSpline(track.spline);
    StepSeconds(track.scene, 1.0f);
    track.scene.Destroy(track.spline->gameObject());
    // One frame lets the destruction take effect before the resting position is recorded.
    StepFrames(track.scene, 1);
    const glm::vec3 stoppedAt = track.Vehicle().Position();
    StepSeconds(track.scene, 1.0f);
    // The follower gives null for a destroyed spline rather than a dangling pointer.
    EXPECT_EQ(track.follower->Spline(), nullptr);
    EXPECT_TRUE(VecNear(track.Vehicle().Position(), stoppedAt, 0.0f));
}

// Reads the vehicle's x in its own Update; created before the follower, so only the
// follower's lower execution order puts the follower first.
class PoseReader : public engine::Component {
    COMPONENT_TYPE(PoseReader)
public:
    engine::Transform* vehicle = nullptr;
    // Starts at a value the track never reaches, since its x runs from 0 to 30, so a reader that
    // never updated is noticed.
    float seenX = -1.0f;
    void Update() override { seenX = vehicle->Position().x; }
};

TEST(SplineFollower, MovesBeforeOrdinaryUpdates) {
    Scene scene;
    auto* reader = scene.CreateObject("Reader").AddComponent<PoseReader>();
    auto* spline = scene.CreateObject("Track").AddComponent<SplineComputer>();
    std::vector<glm::vec3> points = {{0, 0, 0}, {30, 0, 0}};
    spline->SetPoints(points);
    auto* follower = scene.CreateObject("Vehicle").AddComponent<SplineFollower>();
    follower->SetSpline(spline);
    follower->follow = true;
    follower->followSpeed = 3.0f;
    // Must be set before the first frame, because Update uses the pointer without checking it.
    reader->vehicle = &follower->transform();

    StepFrames(scene, 3, 0.1f);
    // Three frames of 0.1 seconds at 3 units a second make 0.9. A reader that ran before the
    // follower would still see the 0.6 of the frame before.
    EXPECT_NEAR(reader->seenX, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(reader->seenX, follower->transform().Position().x);
}

}  // namespace
