/*
 * Checks which contact events reach which objects, how often and in what order. Scenes are built
 * from boxes, balls and a scripted Mover, with a ContactRecorder on the objects of interest; after
 * some simulated seconds the recorded strings are compared with the exact list expected. The cases
 * run from a plain pass through a trigger to objects that are disabled, destroyed or created while
 * events are being delivered. Recorders on both sides of a pair let a test confirm that the two
 * agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "PhysicsTestObjects.h"
#include "engine/core/Scene.h"
#include "support/PhysicsScenarios.h"
#include "support/TestScene.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Layers;
using engine::Rigidbody;
using engine::Scene;
using physics_test::ContactRecorder;
using physics_test::MakeBall;
using physics_test::MakeBox;
using physics_test::Mover;
using testing_support::StepSeconds;

using Log = std::vector<std::string>;

// One pass of a mover through a static trigger, as the vehicle crosses a gate.
struct PassCase {
    const char* name;
    // Selects how the object is moved: a kinematic body is driven by a Mover, a dynamic one gets a
    // starting velocity.
    bool kinematic;
};

class TriggerPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(TriggerPass, ReportsOneEnterAndOneExit) {
    Scene scene;
    GameObject& gate =
        MakeBox(scene, "Gate", {0, 1, 0}, {2, 2, 2}, physics_test::TestLayers::kTrigger, true);
    auto* gateLog = gate.AddComponent<ContactRecorder>();

    GameObject& mover = scene.CreateObject("Mover");
    mover.transform().SetPosition({-5, 1, 0});
    scene.BeginConstruction();
    mover.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Rigidbody& body = physics_test::AddBody(mover, GetParam().kinematic, false);
    auto* moverLog = mover.AddComponent<ContactRecorder>();
    if (GetParam().kinematic) {
        auto* drive = mover.AddComponent<Mover>();
        drive->start = {-5, 1, 0};
        drive->velocity = {5, 0, 0};
    }
    scene.EndConstruction();
    if (!GetParam().kinematic)
        body.SetVelocity({5, 0, 0});

    // At 5 m/s the mover covers 11 m, from x = -5 to about 6, and the gate spans -1 to 1. With its
    // own width of 0.5 it overlaps the gate for 2.5 m, or half a second.
    StepSeconds(scene, 2.2f);
    // Without this guard a mover stuck inside the gate would show up as a missing exit and hide
    // the real cause.
    ASSERT_GT(mover.transform().Position().x, 4.0f) << "the mover went through";
    EXPECT_EQ(gateLog->log, (Log{"TriggerEnter:Mover", "TriggerExit:Mover"}));
    EXPECT_EQ(moverLog->log, (Log{"TriggerEnter:Gate", "TriggerExit:Gate"}));
    EXPECT_GT(gateLog->stays, 10) << "one stay per step while inside";
    EXPECT_EQ(gateLog->stays, moverLog->stays);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPass,
                         ::testing::Values(PassCase{"Dynamic", false}, PassCase{"Kinematic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, KinematicBoxPushesBrickAndReportsCollisionEnter) {
    Scene scene;
    testing_support::AddGround(scene);
    GameObject& brick = MakeBox(scene, "Brick", {2, 0.25f, 0}, {1, 0.5f, 0.5f});
    physics_test::AddBody(brick);
    auto* brickLog = brick.AddComponent<ContactRecorder>();

    GameObject& vehicle =
        MakeBox(scene, "Vehicle", {-2, 0.5f, 0}, {1, 1, 1}, physics_test::TestLayers::kPlayer);
    scene.BeginConstruction();
    physics_test::AddBody(vehicle, true);
    auto* drive = vehicle.AddComponent<Mover>();
    drive->start = {-2, 0.5f, 0};
    drive->velocity = {4, 0, 0};
    auto* vehicleLog = vehicle.AddComponent<ContactRecorder>();
    scene.EndConstruction();

    // The vehicle travels 8 m, from -2 to about 6. Its front face starts at -1.5 and meets the
    // brick's near face at 1.5 after 3 m, or 0.75 s.
    StepSeconds(scene, 2.0f);
    const float vehicleX = vehicle.transform().Position().x;
    ASSERT_GT(vehicleX, 5.0f);
    EXPECT_GT(brick.transform().Position().x, vehicleX + 0.5f)
        << "pushed ahead, not driven through";
    // The brick may bounce ahead and be caught again, so the number of enters is not fixed; both
    // sides must still report the same number.
    EXPECT_EQ(vehicleLog->Count("CollisionEnter:Brick"), brickLog->Count("CollisionEnter:Vehicle"));
    ASSERT_GE(brickLog->Count("CollisionEnter:Vehicle"), 1);
    const engine::Collision* hit = nullptr;
    // The brick also records the ground, so the first entry from the vehicle has to be searched
    // for. The pointer refers into the recorder's vector and holds as long as no further step adds
    // to it.
    for (const auto& c : brickLog->collisions) {
        if (c.gameObject == &vehicle)
            hit = &c;
        if (hit)
            break;
    }
    ASSERT_NE(hit, nullptr);
    // The vehicle is kinematic but has a body, so the field is set; for a static object such as
    // the ground it is null.
    EXPECT_NE(hit->rigidbody, nullptr);
    EXPECT_GT(hit->normal.x, 0.7f) << "from the vehicle toward the brick";
    EXPECT_NEAR(hit->point.x, 1.5f, 0.2f) << "at the brick's near face";
}

TEST(Contacts, CollisionEnterCarriesImpactVelocityNormalAndPoint) {
    Scene scene;
    testing_support::AddGround(scene);
    Rigidbody& ball = MakeBall(scene, "Ball", {0, 2.2f, 0}, 0.2f);
    auto* log = ball.gameObject().AddComponent<ContactRecorder>();
    StepSeconds(scene, 1.0f);
    ASSERT_GE(log->Count("CollisionEnter:Ground"), 1);
    const engine::Collision& c = log->collisions.front();
    EXPECT_EQ(c.collider->gameObject().Name(), "Ground");
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
    // The ball's underside falls 2 m, giving sqrt(2 * 9.81 * 2) = 6.26 m/s. The ball moves down,
    // so ground minus ball is 0 - (-6.26), a positive value.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.0f), 0.4f) << "ground minus ball";
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "from the ground toward the ball";
    EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
}

// A ball held inside a trigger, both recorded.
struct Overlap {
    // Members are initialised in the order they are declared: the scene must come first, then the
    // gate and ball made in it, then the recorders attached to them. Reordering them would use
    // objects that do not exist yet.
    Scene scene;
    GameObject& gate =
        MakeBox(scene, "Gate", {0, 0, 0}, {2, 2, 2}, physics_test::TestLayers::kTrigger, true);
    Rigidbody& ball = MakeBall(scene, "Ball", {0, 0, 0}, 0.3f, false);
    ContactRecorder* gateLog = gate.AddComponent<ContactRecorder>();
    ContactRecorder* ballLog = ball.gameObject().AddComponent<ContactRecorder>();
};

TEST(Contacts, DisablingTriggerEndsOverlapAtOnceAndForGood) {
    Overlap o;
    StepSeconds(o.scene, 0.1f);
    ASSERT_EQ(o.ballLog->log, (Log{"TriggerEnter:Gate"}));

    o.gate.GetComponent<Collider>()->SetEnabled(false);
    // No step runs between the call and this check, so the exit has to be delivered from within
    // SetEnabled.
    EXPECT_EQ(o.ballLog->log, (Log{"TriggerEnter:Gate", "TriggerExit:Gate"})) << "before any step";
    // Remembered so that the steps below can show that stays stop as well, and that no second exit
    // follows.
    const int stays = o.ballLog->stays;
    StepSeconds(o.scene, 0.5f);
    EXPECT_EQ(o.ballLog->log.size(), 2u);
    EXPECT_EQ(o.ballLog->stays, stays);

    o.gate.GetComponent<Collider>()->SetEnabled(true);
    StepSeconds(o.scene, 0.1f);
    EXPECT_EQ(o.ballLog->Count("TriggerEnter:Gate"), 2) << "back in the world, a new overlap";
}

TEST(Contacts, DestroyingObjectInsideTriggerSendsOneExitAndRemovesItsBody) {
    Overlap o;
    StepSeconds(o.scene, 0.1f);
    engine::PhysicsWorld& world = physics_test::World(o.scene);
    ASSERT_EQ(world.CollisionObjectCount(), 2);

    o.scene.Destroy(o.ball.gameObject());
    StepSeconds(o.scene, 0.5f);
    // The exit still carries the ball's name, so it must be delivered while the ball's object can
    // be read. The long run afterwards would reveal a repeated exit.
    EXPECT_EQ(o.gateLog->log, (Log{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_EQ(world.CollisionObjectCount(), 1);
    engine::RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10, engine::LayerMask::All(), hit) == false)
        << "the trigger is skipped and the ball is gone";
}

// Destroys whatever enters it and drops a coin body in its place; can also disable another
// collider from inside the hook.
class Shredder : public engine::Component {
    COMPONENT_TYPE(Shredder)
public:
    Collider* disableOnFirstEnter = nullptr;
    Log entered;
    void OnTriggerEnter(Collider& other) override {
        // The name is noted before the object is destroyed below.
        entered.push_back(other.gameObject().Name());
        if (disableOnFirstEnter) {
            disableOnFirstEnter->SetEnabled(false);
            // Cleared after use, so later entries do not disable the collider again.
            disableOnFirstEnter = nullptr;
        }
        scene().Destroy(other.gameObject());
        // The coin appears at y = 5 without gravity, well above the gate's top at 1, so it does
        // not enter the gate and trigger the hook again.
        MakeBall(scene(), "Coin", {0, 5, 0}, 0.1f, false);
    }
};

TEST(Contacts, HooksMayDestroySpawnAndDisableDuringDispatch) {
    Scene scene;
    GameObject& gate =
        MakeBox(scene, "Gate", {0, 0, 0}, {4, 2, 2}, physics_test::TestLayers::kTrigger, true);
    auto* shredder = gate.AddComponent<Shredder>();
    auto* gateLog = gate.AddComponent<ContactRecorder>();
    // Entry order, not names, decides the event order: C before A before B.
    Rigidbody& c = MakeBall(scene, "C", {-1, 0, 0}, 0.3f, false);
    Rigidbody& a = MakeBall(scene, "A", {0, 0, 0}, 0.3f, false);
    Rigidbody& b = MakeBall(scene, "B", {1, 0, 0}, 0.3f, false);
    (void)c;
    (void)a;
    // All three balls overlap the gate in the same first step, so B's enter is already due when
    // C's hook disables B's collider. It must be dropped, and since B never entered, it gets no
    // exit either.
    shredder->disableOnFirstEnter = b.gameObject().GetComponent<Collider>();

    StepSeconds(scene, 0.5f);
    EXPECT_EQ(shredder->entered, (Log{"C", "A"})) << "B left the world before its turn";
    // Destroying C inside its enter hook does not cut into the running dispatch: A's enter comes
    // first, and both exits follow in entry order.
    EXPECT_EQ(gateLog->log,
              (Log{"TriggerEnter:C", "TriggerEnter:A", "TriggerExit:C", "TriggerExit:A"}));
    int coins = 0;
    for (engine::Transform* root : scene.Roots())
        coins += root->gameObject().Name() == "Coin";
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(physics_test::World(scene).CollisionObjectCount(), 1 + 1 + 2)
        << "the gate, B's body without a collider, two coins";
}

TEST(Contacts, TriggerBelowBodyReportsToBodyObjectButNotToOtherTriggers) {
    Scene scene;
    testing_support::AddGround(scene);
    GameObject& vehicle =
        MakeBox(scene, "Vehicle", {0, 0.5f, 0}, {1, 1, 1}, physics_test::TestLayers::kPlayer);
    scene.BeginConstruction();
    physics_test::AddBody(vehicle, true);
    auto* drive = vehicle.AddComponent<Mover>();
    drive->start = {0, 0.5f, 0};
    auto* vehicleLog = vehicle.AddComponent<ContactRecorder>();
    scene.EndConstruction();

    GameObject& height = scene.CreateObject("HeightCheck", &vehicle.transform());
    // The zone's centre is at 0.5 + 0.1 = 0.6 in the world and it is 1 high, so its underside is
    // at 0.1. The brick reaches up to 0.5 and overlaps it.
    height.transform().SetLocalPosition({3, 0.1f, 0});  // clear of the ground
    scene.BeginConstruction();
    auto* zone = height.AddComponent<engine::BoxCollider>();
    zone->SetSize({2, 1, 2});
    zone->SetTrigger(true);
    auto* heightLog = height.AddComponent<ContactRecorder>();
    scene.EndConstruction();

    GameObject& brick = MakeBox(scene, "Brick", {3, 0.25f, 0}, {1, 0.5f, 0.5f});
    physics_test::AddBody(brick);
    // The marker overlaps both the brick and the zone, so an event between two triggers would show
    // up in the logs below.
    MakeBox(scene, "Marker", {3, 0.5f, 0}, {1, 1, 1}, physics_test::TestLayers::kTrigger, true);

    StepSeconds(scene, 0.2f);
    // The zone has no body of its own and belongs to the one above it, which is why the vehicle
    // hears of the brick too.
    EXPECT_EQ(zone->AttachedRigidbody(), vehicle.GetComponent<Rigidbody>());
    EXPECT_EQ(heightLog->log, (Log{"TriggerEnter:Brick"})) << "the marker trigger stays silent";
    EXPECT_EQ(vehicleLog->log, (Log{"TriggerEnter:Brick"}));

    // The zone spans x from 2 to 4 and the brick starts at 2.5, so 1.5 m of travel ends the
    // overlap, well within the half second.
    drive->velocity = {-10, 0, 0};  // the zone moves off with the vehicle
    StepSeconds(scene, 0.5f);
    EXPECT_EQ(heightLog->log, (Log{"TriggerEnter:Brick", "TriggerExit:Brick"}));
}

}  // namespace
