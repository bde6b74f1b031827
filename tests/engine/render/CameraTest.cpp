#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"

namespace {

using engine::Camera;

class CameraTest : public testing::Test {
protected:
    CameraTest() {
        scene.Input().screenWidth = 540;
        scene.Input().screenHeight = 960;
        camera = scene.CreateObject("Camera").AddComponent<Camera>();
    }
    void Place(glm::vec3 position, glm::vec3 euler) {
        camera->transform().SetPosition(position);
        camera->transform().SetRotation(engine::Euler(euler));
    }
    engine::Scene scene;
    Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    const float edge = 10.0f * std::tan(glm::radians(30.0f));  // fov 60: half-height at z = 10
    const float aspect = 540.0f / 960.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, {270.0f, 480.0f, 10.0f}},           // straight ahead: centre
        {{0.0f, edge, 10.0f}, {270.0f, 960.0f, 10.0f}},           // top edge
        {{0.0f, -edge, 10.0f}, {270.0f, 0.0f, 10.0f}},            // bottom edge, origin bottom left
        {{edge * aspect, 0.0f, 10.0f}, {540.0f, 480.0f, 10.0f}},  // +X is to the right
        {{0.0f, 0.0f, 2.5f}, {270.0f, 480.0f, 2.5f}},
        {{0.0f, 0.0f, -4.0f}, {270.0f, 480.0f, -4.0f}},  // behind: negative distance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, TurnedCameraKeepsItsOwnRightAndUpOnScreen) {
    // The game's camera: behind the track, yawed to look along +X, pitched 25 degrees down.
    Place({-10.0f, 5.0f, 0.0f}, {25.0f, 90.0f, 0.0f});
    const engine::Transform& t = camera->transform();
    glm::vec3 ahead = t.Position() + t.Forward() * 7.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), {270.0f, 480.0f, 7.0f});
    glm::vec3 right = camera->WorldToScreenPoint(ahead + t.Right());
    glm::vec3 up = camera->WorldToScreenPoint(ahead + t.Up());
    EXPECT_GT(right.x, 300.0f);
    EXPECT_NEAR(right.y, 480.0f, 0.01f);
    EXPECT_GT(up.y, 510.0f);
    EXPECT_NEAR(up.x, 270.0f, 0.01f);
    // Looking along +X, the left-handed world puts -Z on the right.
    EXPECT_GT(camera->WorldToScreenPoint(ahead + glm::vec3(0.0f, 0.0f, -1.0f)).x, 300.0f);
}

TEST_F(CameraTest, ClipPlanesMapToTheDepthRange) {
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    auto ndcDepth = [&](float distance) {
        glm::vec4 clip = camera->ClipFromWorldMatrix() * glm::vec4(0.0f, 0.0f, distance, 1.0f);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(200.0f), 1.0f, 1e-4f);
    EXPECT_LT(ndcDepth(10.0f), ndcDepth(20.0f));
}

// The GL side sets its front face from kFrontFacesAreClockwise; check that the cube face
// turned towards the camera does come out with that winding on screen, and the far face with
// the other one, so culling keeps what the camera should see.
TEST_F(CameraTest, FacesTowardsTheCameraHaveTheDeclaredScreenWinding) {
    Place({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    engine::Mesh cube = engine::MakeCubeMesh();
    int front = 0, back = 0;
    for (size_t t = 0; t < cube.indices.size(); t += 3) {
        glm::vec3 n = cube.normals[cube.indices[t]];
        if (std::abs(n.z) < 0.5f)
            continue;  // side faces are edge-on
        glm::vec3 s[3];
        for (int k = 0; k < 3; ++k)
            s[k] = camera->WorldToScreenPoint(cube.positions[cube.indices[t + k]]);
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        bool clockwise = area < 0.0f;
        bool facesCamera = n.z < 0.0f;
        EXPECT_EQ(clockwise, facesCamera == engine::kFrontFacesAreClockwise);
        (facesCamera ? front : back)++;
    }
    EXPECT_EQ(front, 2);
    EXPECT_EQ(back, 2);
}

}  // namespace
