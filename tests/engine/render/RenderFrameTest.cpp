/*
 * Checks how BuildRenderFrame turns a scene into plain lists that a renderer can draw: opaque
 * batches, sorted transparent meshes, lines, texts, sprites, particle runs, and the camera and
 * light views. The fixture supplies a camera, a sun, meshes and materials. Each test adds its own
 * objects, builds into the shared frame and compares counts and values, with no drawing involved.
 * Tests that destroy objects or emit particles step the scene before they build. Several build
 * repeatedly into the same frame, so stale contents from an earlier build would show up as wrong
 * counts.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/TestScene.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::RenderFrame;

// A camera on the game's track looking along +X, a sun, and helpers for bricks.
class RenderFrameTest : public testing::Test {
protected:
    RenderFrameTest() {
        auto& cam = scene.CreateObject("Camera");
        cam.transform().SetPosition({-10.0f, 5.0f, 0.0f});
        cam.transform().SetRotation(engine::Euler(25.0f, 90.0f, 0.0f));
        cam.AddComponent<engine::Camera>();
        auto& sun = scene.CreateObject("Sun");
        sun.transform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
        sun.AddComponent<engine::Light>();
        // The reds are 0, 0.2, 0.4 and 0.6, so an instance's colour tells which material it came
        // from.
        for (int i = 0; i < 4; ++i)
            colours[i].color = {0.2f * i, 0.5f, 1.0f, 1.0f};
        textured.texture = &picture;
        unlit.unlit = true;
        fading.transparent = true;
        fading.color.w = 0.5f;
    }

    // Adds one drawable object and returns its renderer so a test can adjust flags afterwards. A
    // null mesh means the shared cube; a null material is passed on as it is, and such a brick is
    // still drawn.
    MeshRenderer* Brick(glm::vec3 at, Material* material, engine::Mesh* mesh = nullptr) {
        auto& o = scene.CreateObject("Brick");
        o.transform().SetPosition(at);
        o.AddComponent<engine::MeshFilter>()->mesh = mesh ? mesh : &cube;
        auto* r = o.AddComponent<MeshRenderer>();
        r->sharedMaterial = material;
        return r;
    }
    // A wall of `count` bricks in four colours, 20 to a row.
    void Wall(int count) {
        for (int i = 0; i < count; ++i) {
            // Integer division picks the row and the remainder the column: brick 21 is row 1,
            // column 1, at y = 0.5 and z = 0.5 - 5 = -4.5.
            Brick({8.0f, 0.5f * (i / 20), 0.5f * (i % 20) - 5.0f}, &colours[i % 4]);
        }
    }

    engine::Scene scene;
    engine::Mesh cube = engine::MakeCubeMesh();
    engine::Mesh sphere = engine::MakeSphereMesh();
    // One opaque white pixel, which serves both as a sprite and as the texture of the textured
    // material.
    engine::Sprite picture{"Picture", 1, 1, {255, 255, 255, 255}};
    Material colours[4], textured, unlit, fading;
    RenderFrame frame;
};

// Colour must travel with the instance and not with the batch key, or the four materials would
// give four batches.
TEST_F(RenderFrameTest, TwelveHundredBricksInFourColoursAreOneBatch) {
    Wall(1200);
    engine::BuildRenderFrame(scene, frame);
    ASSERT_EQ(frame.NonEmptyBatchCount(), 1u);
    const engine::MeshBatch& batch = frame.opaqueBatches[0];
    ASSERT_EQ(batch.instances.size(), 1200u);
    EXPECT_EQ(batch.key.mesh, &cube);
    // Eight instances cover the four colours twice, which also shows that instances keep the order
    // in which the bricks were created.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(batch.instances[i].color, colours[i % 4].color);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(glm::vec3(batch.instances[21].model[3]), glm::vec3(8.0f, 0.5f, -4.5f));
}

// The five batches are the wall with the grey brick (100 + 1), textured, unlit, non-casting and
// sphere, the last four with 5 each: 121 instances in all.
TEST_F(RenderFrameTest, BatchesSplitOnlyWhereGlStateDiffers) {
    Wall(100);
    for (int i = 0; i < 5; ++i)
        Brick({0.0f, 0.0f, float(i)}, &textured);
    for (int i = 0; i < 5; ++i)
        Brick({1.0f, 0.0f, float(i)}, &unlit);
    for (int i = 0; i < 5; ++i)
        Brick({2.0f, 0.0f, float(i)}, &colours[0])->castShadows = false;
    for (int i = 0; i < 5; ++i)
        Brick({3.0f, 0.0f, float(i)}, &colours[0], &sphere);
    Brick({4.0f, 0.0f, 0.0f}, nullptr)->receiveShadows = false;  // grey, same batch as the wall
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.NonEmptyBatchCount(), 5u);
    EXPECT_EQ(frame.OpaqueInstanceCount(), 121u);
    for (const auto& b : frame.opaqueBatches) {
        // These conditions rule out the four small batches, leaving the one that holds the wall.
        if (b.key.mesh == &cube && !b.key.texture && !b.key.unlit && b.key.castShadows) {
            EXPECT_EQ(b.instances.size(), 101u);
            // The grey brick was created last, so it is the last instance. Its flag is carried in
            // emission.w, which is why switching it off does not split the batch.
            EXPECT_EQ(b.instances.back().emission.w, 0.0f) << "receive-shadows flag travels";
        }
    }
}

TEST_F(RenderFrameTest, BlendedInstancesAreSortedFarToNear) {
    // The camera looks along +X from x = -10, so the expected order is 12, 7, 2. Creating them as
    // 2, 12, 7 means neither creation order nor its reverse would pass.
    for (float x : {2.0f, 12.0f, 7.0f})
        Brick({x, 0.0f, 0.0f}, &fading);
    Brick({0.0f, 0.0f, 0.0f}, &colours[0]);
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.OpaqueInstanceCount(), 1u);
    ASSERT_EQ(frame.transparentMeshes.size(), 3u);
    EXPECT_EQ(frame.transparentMeshes[0].instance.model[3].x, 12.0f);
    EXPECT_EQ(frame.transparentMeshes[2].instance.model[3].x, 2.0f);
    EXPECT_EQ(frame.transparentMeshes[0].instance.color.w, 0.5f);
}

TEST_F(RenderFrameTest, OnlyActiveEnabledRenderersWithAMeshAreDrawn) {
    MeshRenderer* shown = Brick({0, 0, 0}, &colours[0]);
    MeshRenderer* disabled = Brick({1, 0, 0}, &colours[0]);
    MeshRenderer* inactive = Brick({2, 0, 0}, &colours[0]);
    MeshRenderer* destroyed = Brick({3, 0, 0}, &colours[0]);
    // The filter stays on the object but holds no mesh, so this brick is left out of both counts.
    Brick({4, 0, 0}, &colours[0])->GetComponent<engine::MeshFilter>()->mesh = nullptr;
    // The filter may come after the renderer.
    auto& late = scene.CreateObject("Late");
    late.AddComponent<MeshRenderer>()->sharedMaterial = &colours[1];
    late.AddComponent<engine::MeshFilter>()->mesh = &cube;

    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    scene.Destroy(destroyed->gameObject());
    testing_support::StepFrames(scene, 1);
    engine::BuildRenderFrame(scene, frame);
    // Only the shown brick and the late one count here.
    EXPECT_EQ(frame.OpaqueInstanceCount(), 2u);

    disabled->SetEnabled(true);
    inactive->gameObject().SetActive(true);
    shown->SetEnabled(false);
    // No step runs before this build, so the switched flags must take effect at once: the late,
    // re-enabled and reactivated bricks make 3.
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.OpaqueInstanceCount(), 3u);
}

TEST_F(RenderFrameTest, MaterialInstanceRecoloursOneRendererOnly) {
    MeshRenderer* a = Brick({0, 0, 0}, &colours[0]);
    MeshRenderer* b = Brick({1, 0, 0}, &colours[0]);
    // The first call gives b a material of its own; later calls must return that same object,
    // while a and the shared material stay unchanged.
    Material& own = b->MaterialInstance();
    own.color = {1, 0, 0, 0.25f};
    own.transparent = true;
    EXPECT_EQ(&b->MaterialInstance(), &own);
    EXPECT_EQ(a->ActiveMaterial(), &colours[0]);
    EXPECT_EQ(colours[0].color.w, 1.0f);
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.OpaqueInstanceCount(), 1u);
    ASSERT_EQ(frame.transparentMeshes.size(), 1u);
    EXPECT_EQ(frame.transparentMeshes[0].instance.color, own.color);
    // Back on the shared opaque material, b leaves the transparent list and both bricks count as
    // opaque again.
    b->ReleaseMaterialInstance();
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.OpaqueInstanceCount(), 2u);
}

TEST_F(RenderFrameTest, LinesTextsSpritesAndParticlesBecomeValueLists) {
    auto& lineObject = scene.CreateObject("Aim");
    lineObject.transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* local = lineObject.AddComponent<engine::LineRenderer>();
    local->useWorldSpace = false;
    local->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    local->startWidth = 0.3f;
    // A single point makes no segment, so this line must not appear in the frame.
    scene.CreateObject("Dot").AddComponent<engine::LineRenderer>()->positions = {{5, 5, 5}};

    auto* text = scene.CreateObject("Label").AddComponent<engine::TextMesh>();
    text->text = "x2";
    text->fontSize = 20;
    text->characterSize = 0.5f;
    scene.CreateObject("Silent").AddComponent<engine::TextMesh>();  // no text: nothing drawn

    auto* near = scene.CreateObject("Near").AddComponent<engine::SpriteRenderer>();
    near->sprite = &picture;
    auto* far = scene.CreateObject("Far").AddComponent<engine::SpriteRenderer>();
    far->sprite = &picture;
    far->transform().SetPosition({30.0f, 0.0f, 0.0f});

    auto* sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    // With the emission rate at zero, only the burst adds particles, so the count after one step
    // is exactly 5.
    sparks->burstCount = 5;
    sparks->emissionRate = 0.0f;
    sparks->material = &textured;
    testing_support::StepFrames(scene, 1);
    engine::BuildRenderFrame(scene, frame);

    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines[0].pointCount, 3u);
    EXPECT_EQ(frame.lines[0].startWidth, 0.3f);
    // All lines share one point array, indexed from firstPoint. The local point (2, 0, 0) is moved
    // by the object's (0, 1, 0) to (2, 1, 0).
    EXPECT_EQ(frame.linePoints[frame.lines[0].firstPoint + 2], glm::vec3(2.0f, 1.0f, 0.0f));
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "x2");
    EXPECT_FLOAT_EQ(frame.texts[0].emSize, 1.0f);
    ASSERT_EQ(frame.sprites.size(), 2u);
    // Far was created second but comes first: sprites are also ordered far to near.
    EXPECT_EQ(frame.sprites[0].model[3].x, 30.0f);
    EXPECT_EQ(frame.sprites[0].size, glm::vec2(0.01f));  // 1 pixel at 100 pixels per unit
    ASSERT_EQ(frame.particleRuns.size(), 1u);
    EXPECT_EQ(frame.particleRuns[0].count, 5u);
    EXPECT_EQ(frame.particleRuns[0].texture, &picture);
}

TEST_F(RenderFrameTest, CameraAndLightViews) {
    engine::BuildRenderFrame(scene, frame);
    ASSERT_TRUE(frame.camera.valid);
    EXPECT_EQ(frame.camera.screenWidth, 540);
    // Pitching the view by 25 degrees leaves cos 25, about 0.906, of the forward vector along +X.
    EXPECT_NEAR(frame.camera.forward.x, std::cos(glm::radians(25.0f)), 1e-5f);
    ASSERT_TRUE(frame.light.valid);
    EXPECT_TRUE(frame.light.shadows);
    EXPECT_LT(frame.light.direction.y, 0.0f);

    // A second camera only takes over when it is the tagged main camera.
    auto& other = scene.CreateObject("Other");
    other.transform().SetPosition({0.0f, 50.0f, 0.0f});
    other.AddComponent<engine::Camera>();
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.camera.position.y, 5.0f);
    other.SetTag(engine::Tags::kMainCamera);
    engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(frame.camera.position.y, 50.0f);

    // The reused frame still holds a valid camera and light, so building from an empty scene must
    // clear both flags.
    engine::Scene empty;
    engine::BuildRenderFrame(empty, frame);
    EXPECT_FALSE(frame.camera.valid);
    EXPECT_FALSE(frame.light.valid);
}

TEST_F(RenderFrameTest, ASteadySceneBuildsItsFrameWithoutAllocating) {
    Wall(1200);
    for (int i = 0; i < 3; ++i)
        Brick({float(i), 0.0f, 0.0f}, &fading);
    auto* line = scene.CreateObject("Aim").AddComponent<engine::LineRenderer>();
    line->positions.assign(30, glm::vec3(1.0f));
    scene.CreateObject("Label").AddComponent<engine::TextMesh>()->text = "LEVEL 3";
    scene.CreateObject("Icon").AddComponent<engine::SpriteRenderer>()->sprite = &picture;
    auto* sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    sparks->burstCount = 50;
    sparks->emissionRate = 0.0f;
    testing_support::StepFrames(scene, 1);

    // These builds let the frame's containers grow to the size the scene needs; the counter starts
    // only afterwards, so it sees just the ten repeat builds.
    for (int i = 0; i < 3; ++i)
        engine::BuildRenderFrame(scene, frame);
    render_test::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i)
        engine::BuildRenderFrame(scene, frame);
    EXPECT_EQ(allocations.Count(), 0u);
    // The three fading bricks go to the transparent list, hence 1200 and not 1203.
    EXPECT_EQ(frame.OpaqueInstanceCount(), 1200u);
}

}  // namespace
