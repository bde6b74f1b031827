#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "RenderTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiDrawList.h"

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Rgb {
    int r, g, b;
};

// A picture read back from the renderer, addressed like the screen (origin bottom left).
struct Picture {
    std::vector<uint8_t> rgba;  // top row first
    Rgb At(glm::vec2 p) const {
        int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1);
        int y = std::clamp(kHeight - 1 - static_cast<int>(p.y), 0, kHeight - 1);
        const uint8_t* px = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return {px[0], px[1], px[2]};
    }
    // Pixels within `radius` of `center` that pass `test`.
    template <class Test>
    int Count(glm::vec2 center, int radius, Test test) const {
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx)
                n += test(At(center + glm::vec2(dx, dy))) ? 1 : 0;
        }
        return n;
    }
};

bool Near(Rgb c, Rgb expected, int tolerance = 6) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}
int Brightness(Rgb c) {
    return c.r + c.g + c.b;
}

// The fixture scene: a red cube on a small grey floor, lit from the left and above; in the
// sky a white line, a red|blue sprite, a 3D "L" and a magenta world-space canvas square; and
// a screen UI with a green square anchored top left, a half-filled bar at the bottom and a
// line of text.
class OffscreenRenderTest : public testing::TestWithParam<app::GlFlavor> {
protected:
    OffscreenRenderTest() : context(GetParam()) {
        scene.Input().screenWidth = kWidth;
        scene.Input().screenHeight = kHeight;
        red.color = {0.9f, 0.1f, 0.1f, 1.0f};
        grey.color = {0.8f, 0.8f, 0.8f, 1.0f};

        auto& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({0.0f, 2.5f, -3.0f});
        cam.transform().SetRotation(engine::Euler(16.0f, 0.0f, 0.0f));
        camera = cam.AddComponent<engine::Camera>();
        camera->clearColor = engine::Color32(25, 51, 153);

        auto& sun = scene.CreateObject("Sun");
        sun.transform().SetRotation(engine::Euler(45.0f, 90.0f, 0.0f));  // down and towards +X
        light = sun.AddComponent<engine::Light>();

        Solid("Floor", &plane, &grey, {0.0f, 0.0f, 4.0f}, glm::vec3(0.5f), {0, 0, 0});
        Solid("Cube", &cube, &red, cubeCenter, glm::vec3(1.5f), {0.0f, 35.0f, 0.0f});

        auto* line = scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
        line->positions = {{-3.0f, 4.2f, 6.0f}, {0.0f, 4.2f, 6.0f}, {3.0f, 4.2f, 6.0f}};
        line->startWidth = line->endWidth = 0.3f;

        auto* sprite = scene.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
        sprite->transform().SetPosition(spriteCenter);
        sprite->sprite = &redBlue;  // 1 x 0.5 m at 2 pixels per unit
        auto* letter = scene.CreateObject("Letter").AddComponent<engine::TextMesh>();
        letter->transform().SetPosition(letterCenter);
        letter->text = "L";

        ui.worldItems.resize(1);
        ui.worldItems[0].quad = {{0.0f, 0.0f}, {100.0f, 100.0f}, 0.0f, {1, 0, 1, 1}, nullptr, 1.0f};
        engine::UiWorldCanvas canvas;
        canvas.canvasToWorld =
            glm::scale(glm::translate(glm::mat4(1.0f), canvasCenter), glm::vec3(0.01f));
        canvas.itemCount = 1;
        ui.worldCanvases.push_back(canvas);

        ui.items.resize(3);
        ui.items[0].quad = {{140.0f, 1780.0f}, {200.0f, 200.0f}, 0.0f, {0, 1, 0, 1}, nullptr, 1.0f};
        ui.items[1].quad = {{540.0f, 200.0f}, {400.0f, 100.0f}, 0.0f, {1, 1, 0, 1}, nullptr, 0.5f};
        ui.items[2].kind = engine::UiDrawItem::Kind::Text;
        ui.items[2].text.center = {540.0f, 1300.0f};
        ui.items[2].text.size = {800.0f, 200.0f};
        ui.items[2].text.fontSize = 140.0f;
        ui.items[2].text.text = "HELLO";
    }

    void Solid(const char* name, engine::Mesh* mesh, engine::Material* material, glm::vec3 at,
               glm::vec3 scale, glm::vec3 euler) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        o.transform().SetRotation(engine::Euler(euler));
        o.AddComponent<engine::MeshFilter>()->mesh = mesh;
        o.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    }

    Picture Render() {
        std::string error;
        auto renderer = context.MakeRenderer(error);
        EXPECT_TRUE(renderer) << error;
        app::RenderTarget target(context.Gl(), kWidth, kHeight);
        EXPECT_TRUE(target.IsComplete());
        if (!renderer || !target.IsComplete())
            return {};
        engine::RenderFrame frame;
        engine::BuildRenderFrame(scene, frame);
        renderer->Draw(frame, &ui, kWidth, kHeight, target.Framebuffer());
        drawCalls = renderer->Stats().drawCalls;
        return {target.ReadPixels()};
    }

    glm::vec2 Screen(glm::vec3 world) { return glm::vec2(camera->WorldToScreenPoint(world)); }

    app_test::GlTestContext context;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    engine::Mesh cube = engine::MakeCubeMesh();
    engine::Mesh plane = engine::MakePlaneMesh();
    engine::Material red, grey;
    engine::UiDrawList ui;
    const glm::vec3 cubeCenter{0.0f, 0.75f, 4.0f};
    const glm::vec3 spriteCenter{0.0f, 3.5f, 6.0f};
    const glm::vec3 letterCenter{2.0f, 3.2f, 6.0f};
    const glm::vec3 canvasCenter{-2.0f, 3.2f, 6.0f};
    engine::Sprite redBlue{"RedBlue", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, 2.0f};
    int drawCalls = 0;
};

TEST_P(OffscreenRenderTest, FixtureSceneShowsWhatItMust) {
    ASSERT_TRUE(context.Ok());
    Picture pic = Render();
    ASSERT_EQ(pic.rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
    const Rgb clear{25, 51, 153};

    // Clear colour in the three corners the UI leaves free.
    for (glm::vec2 corner :
         {glm::vec2(kWidth - 2, kHeight - 2), glm::vec2(1, 1), glm::vec2(kWidth - 2, 1)}) {
        EXPECT_TRUE(Near(pic.At(corner), clear)) << corner.x << "," << corner.y;
    }

    // The cube, where the camera math says it is: red everywhere around its centre, and
    // brighter than ambient light alone could make it.
    glm::vec2 middle = Screen(cubeCenter);
    EXPECT_NEAR(middle.x, kWidth / 2.0f, 2.0f);
    EXPECT_EQ(
        pic.Count(middle, 6, [](Rgb c) { return c.r > 90 && c.r > 3 * c.g && c.r > 3 * c.b; }),
        169);
    EXPECT_GT(pic.Count(middle, 20, [](Rgb c) { return c.r > 180 && c.g < 60; }), 20)
        << "no sunlit face";

    // The cube's shadow on the floor, on the far side from the light.
    glm::vec3 down = light->transform().Forward();
    glm::vec3 top{0.0f, 1.5f, 4.0f};
    glm::vec3 shaded = top - down * (top.y / down.y);
    Rgb inShadow = pic.At(Screen(shaded));
    Rgb inSun = pic.At(Screen({-1.8f, 0.0f, 2.0f}));
    EXPECT_GT(Brightness(inSun), 300) << "the floor is lit";
    EXPECT_LT(Brightness(inShadow), Brightness(inSun) * 3 / 4) << "no shadow under the light";

    // In the sky: the line; the sprite and the letter the right way round (not mirrored);
    // the world-space canvas square where its matrix puts it.
    EXPECT_GT(Brightness(pic.At(Screen({1.5f, 4.2f, 6.0f}))), 700);
    glm::vec2 sprite = Screen(spriteCenter);
    EXPECT_TRUE(Near(pic.At(sprite - glm::vec2(18, 0)), {255, 0, 0}, 10));
    EXPECT_TRUE(Near(pic.At(sprite + glm::vec2(18, 0)), {0, 0, 255}, 10));
    glm::vec2 letter = Screen(letterCenter);
    auto whiteNear = [&](glm::vec2 p) {
        return pic.Count(p, 2, [](Rgb c) { return Brightness(c) > 600; }) > 0;
    };
    EXPECT_TRUE(whiteNear(letter + glm::vec2(-6, 10))) << "the L's upright is on the left";
    EXPECT_FALSE(whiteNear(letter + glm::vec2(8, 10)));
    EXPECT_TRUE(whiteNear(letter + glm::vec2(8, -13))) << "its foot runs to the right";
    EXPECT_TRUE(Near(pic.At(Screen(canvasCenter)), {255, 0, 255}));

    // UI, scaled from the 1080 x 1920 reference (0.25 here): the square at the top left, the
    // bar filled on its left half, white text in its box.
    EXPECT_TRUE(Near(pic.At({35.0f, 445.0f}), {0, 255, 0}));
    EXPECT_TRUE(Near(pic.At({110.0f, 50.0f}), {255, 255, 0}));
    EXPECT_TRUE(Near(pic.At({160.0f, 50.0f}), clear)) << "the unfilled half";
    int white =
        pic.Count({135.0f, 325.0f}, 25, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    EXPECT_GT(white, 100) << "no text";
    EXPECT_LT(white, 51 * 51 / 2);

    EXPECT_LE(drawCalls, 12);
}

TEST_P(OffscreenRenderTest, NoLightMeansFlatColoursAndNoCameraMeansClearOnly) {
    ASSERT_TRUE(context.Ok());
    light->SetEnabled(false);
    Picture flat = Render();
    ASSERT_FALSE(flat.rgba.empty());
    Rgb c = flat.At(Screen(cubeCenter));
    EXPECT_TRUE(Near(c, {230, 26, 26}, 8)) << c.r << "," << c.g << "," << c.b;

    camera->SetEnabled(false);
    ui.items.clear();
    Picture blank = Render();
    ASSERT_FALSE(blank.rgba.empty());
    EXPECT_TRUE(Near(blank.At({kWidth / 2.0f, kHeight / 2.0f}), {0, 0, 0}));
}

// Fog fades what lies near the far plane into the clear colour, and leaves what is near the
// camera alone; a fog that starts past the far plane draws nothing. A 3D text fades like the
// surfaces beside it.
TEST_P(OffscreenRenderTest, FogFadesFarSurfacesIntoTheClearColour) {
    ASSERT_TRUE(context.Ok());
    const Rgb clear{25, 51, 153};
    const glm::vec2 cube = Screen(cubeCenter);
    const glm::vec2 nearFloor = Screen({0.0f, 0.0f, 2.2f});
    const glm::vec3 letterAt{2.0f, 3.2f, 3.0f};
    scene.Find("Letter")->transform().SetPosition(letterAt);
    const glm::vec2 letter = Screen(letterAt);
    auto whites = [&](const Picture& pic) {
        return pic.Count(letter, 20, [](Rgb c) { return Brightness(c) > 600; });
    };
    camera->farClipPlane = 8.0f;
    camera->fogStart = 20.0f;
    Picture clearAir = Render();
    ASSERT_FALSE(clearAir.rgba.empty());
    const Rgb cubeClear = clearAir.At(cube);
    const Rgb floorClear = clearAir.At(nearFloor);
    EXPECT_FALSE(Near(cubeClear, clear, 60));
    EXPECT_GT(whites(clearAir), 20);

    camera->fogStart = 0.5f;
    Picture foggy = Render();
    ASSERT_FALSE(foggy.rgba.empty());
    const Rgb c = foggy.At(cube);
    EXPECT_TRUE(Near(c, clear, 40)) << c.r << "," << c.g << "," << c.b;
    const Rgb f = foggy.At(nearFloor);
    EXPECT_LT(std::abs(f.r - floorClear.r) + std::abs(f.b - floorClear.b),
              std::abs(c.r - cubeClear.r) + std::abs(c.b - cubeClear.b));
    EXPECT_EQ(whites(foggy), 0) << "the letter hangs white in the fog";
}

// Blended quads write no depth, so their order is what shows: a sprite in front of a text hides
// it wherever they overlap. A world-space canvas is interface: it shows over the cube standing
// between it and the camera.
TEST_P(OffscreenRenderTest, NearerQuadsCoverFartherOnesAndWorldCanvasesCoverTheScene) {
    ASSERT_TRUE(context.Ok());
    auto* letter = scene.Find("Letter")->GetComponent<engine::TextMesh>();
    letter->transform().SetPosition(spriteCenter + glm::vec3(0.0f, 0.0f, 1.0f));
    letter->characterSize = 2.0f;
    const glm::vec3 behindCube = cubeCenter + glm::vec3(0.0f, 0.0f, 3.0f);
    ui.worldCanvases[0].canvasToWorld =
        glm::scale(glm::translate(glm::mat4(1.0f), behindCube), glm::vec3(0.01f));
    Picture pic = Render();
    ASSERT_FALSE(pic.rgba.empty());

    const glm::vec2 sprite = Screen(spriteCenter);
    auto white = [](Rgb c) { return Brightness(c) > 600; };
    EXPECT_GT(pic.Count(sprite + glm::vec2(0.0f, 24.0f), 12, white), 0) << "no letter above";
    EXPECT_EQ(pic.Count(sprite, 9, white), 0) << "the letter shows through the sprite";
    const Rgb c = pic.At(Screen(behindCube));
    EXPECT_TRUE(Near(c, {255, 0, 255})) << c.r << "," << c.g << "," << c.b;
}

INSTANTIATE_TEST_SUITE_P(Flavors, OffscreenRenderTest,
                         testing::Values(app::GlFlavor::Es30, app::GlFlavor::Core33),
                         app_test::FlavorName);

}  // namespace
