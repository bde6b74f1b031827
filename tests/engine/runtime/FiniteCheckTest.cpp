#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/FiniteCheck.h"
#include "support/TestScene.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// World
//   Wall: Brick, Brick, Brick   (names shared by siblings)
//   Ball                        (a falling rigid body)
class FiniteCheck : public ::testing::Test {
protected:
    FiniteCheck() {
        engine::GameObject& world = scene.CreateObject("World");
        engine::GameObject& wall = scene.CreateObject("Wall", &world.transform());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& brick = scene.CreateObject("Brick", &wall.transform());
            brick.transform().SetLocalPosition({static_cast<float>(i), 0.5f, 4.0f});
            bricks[i] = &brick.transform();
        }
        ball = &scene.CreateObject("Ball", &world.transform());
        ball->AddComponent<engine::SphereCollider>();
        ball->AddComponent<engine::Rigidbody>();
        ball->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    }

    engine::Scene scene;
    engine::Transform* bricks[3] = {};
    engine::GameObject* ball = nullptr;
};

TEST_F(FiniteCheck, AFiniteSceneHasNothingToReport) {
    testing_support::StepFrames(scene, 30);  // the ball falls: bodies and transforms move
    EXPECT_FALSE(engine::FindNonFiniteValue(scene).has_value());
}

// A value planted in one transform is found and named by its path, with the child index
// where a name is shared by siblings.
TEST_F(FiniteCheck, APlantedValueIsNamedByObjectPathAndField) {
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* expected;
    } cases[] = {
        {"NaN position of a brick",
         [&] {
             bricks[1]->SetLocalPosition({kNaN, 0.0f, 4.0f});
         },
         "World/Wall/Brick[1]: local position is (nan, 0, 4)"},
        {"infinite scale of the ball",
         [&] {
             ball->transform().SetLocalScale({1.0f, kInf, 1.0f});
         },
         "World/Ball: local scale is (1, inf, 1)"},
        {"NaN rotation of a brick",
         [&] { bricks[2]->SetLocalRotation(glm::quat(kNaN, 0.0f, 0.0f, 0.0f)); },
         "World/Wall/Brick[2]: local rotation is (nan, nan, nan, nan)"},  // normalised
    };
    for (const Case& c : cases) {
        c.plant();
        const std::optional<engine::NonFiniteValue> found = engine::FindNonFiniteValue(scene);
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(found->ToString(), c.expected) << c.what;
        // Put it right again for the next case.
        for (int i = 0; i < 3; ++i) {
            bricks[i]->SetLocalPosition({static_cast<float>(i), 0.5f, 4.0f});
            bricks[i]->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        ball->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

// A body teleported to a NaN position is simulated from there: the walk still names it after
// the physics step, whether by its pose or its velocity.
TEST_F(FiniteCheck, ABodyGoneNaNInThePhysicsStepIsNamed) {
    testing_support::StepFrames(scene, 2);
    ball->transform().SetLocalPosition({kNaN, 3.0f, 0.0f});
    testing_support::StepFrames(scene, 2);
    const std::optional<engine::NonFiniteValue> found = engine::FindNonFiniteValue(scene);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->objectPath, "World/Ball");
}

}  // namespace
