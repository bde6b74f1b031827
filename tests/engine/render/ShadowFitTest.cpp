#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderFrame.h"

namespace {

// Everything the camera sees up to the light's shadow distance must land inside the shadow
// map's clip box, or it would be lit where it should be shaded.
TEST(ShadowFit, CoversTheViewUpToTheShadowDistance) {
    engine::Scene scene;
    auto* camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera->transform().SetPosition({-10.0f, 5.0f, 3.0f});
    camera->transform().SetRotation(engine::Euler(25.0f, 90.0f, 0.0f));
    auto* light = scene.CreateObject("Sun").AddComponent<engine::Light>();
    light->transform().SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    light->shadowDistance = 40.0f;

    engine::RenderFrame frame;
    engine::BuildRenderFrame(scene, frame);
    ASSERT_TRUE(frame.light.shadows);
    glm::mat4 toEye = glm::inverse(frame.camera.clipFromWorld);
    int checked = 0;
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        for (float y : {-1.0f, 0.0f, 1.0f}) {
            for (float distance : {0.5f, 10.0f, 39.0f}) {
                // A point on the ray through NDC (x, y), `distance` along the view axis.
                glm::vec4 far = toEye * glm::vec4(x, y, 1.0f, 1.0f);
                glm::vec3 dir = glm::vec3(far) / far.w - frame.camera.position;
                glm::vec3 p =
                    frame.camera.position + dir * (distance / glm::dot(dir, frame.camera.forward));
                glm::vec4 s = frame.light.shadowClipFromWorld * glm::vec4(p, 1.0f);
                glm::vec3 ndc = glm::vec3(s) / s.w;
                EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(ndc), glm::vec3(1.0f))))
                    << "ndc " << x << "," << y << " at " << distance;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 27);
}

}  // namespace
