/*
 * Checks that render settings written as content end up in the right fields of components,
 * materials and sprites, and that mistakes are reported with the file or field they sit in. A
 * small PNG is encoded in memory and served from an in-memory content folder, so decoding is
 * tested without a real image on disk. The fixture registers the mesh and render types, and its
 * load helper runs a scene text through the content loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MemorySource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/mesh/RegisterMesh.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteDecoder.h"
#include "engine/render/TextMesh.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// A 2 x 2 PNG: red, green / blue, half-transparent white (top row first).
std::string TinyPng() {
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string png;
    // The writer may deliver the data in several pieces, so the callback appends. The last
    // argument is the row stride: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
        },
        &png, 2, 2, 4, pixels, 8);
    return png;
}

TEST(SpriteDecoder, DecodesRgbaTopRowFirstAndExplainsFailures) {
    std::string png = TinyPng();
    engine::Sprite sprite;
    std::string error;
    ASSERT_TRUE(engine::DecodeSpritePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()},
                                        sprite, error))
        << error;
    EXPECT_EQ(sprite.width, 2);
    EXPECT_EQ(sprite.height, 2);
    EXPECT_EQ(sprite.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                                 255, 255, 255, 128}));

    // Decoding into the sprite that already holds an image shows whether a failure overwrites it.
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(engine::DecodeSpritePng(junk, sprite, error));
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
    EXPECT_EQ(sprite.width, 2) << "a failed decode leaves the sprite alone";

    EXPECT_FALSE(engine::LoadSpriteFile("no/such/Sprite.png", "Sprite", sprite, error));
    EXPECT_NE(error.find("no/such/Sprite.png"), std::string::npos) << error;
}

class RenderContentTest : public testing::Test {
protected:
    RenderContentTest() {
        auto files = std::make_unique<engine::MemorySource>();
        // The faulty entries can sit beside the good ones: they matter only once a component or
        // material refers to them, as the first content test loads without errors while they are
        // present.
        files->Add("sprites/Coin.png", TinyPng())
            .Add("sprites/Broken.png", "not a png")
            .Add("materials/Red.json", R"({"color": "#FF0000FF", "emission": [0.1, 0, 0, 1]})")
            .Add("materials/Glow.json",
                 R"({"texture": "Coin", "unlit": true, "transparent": true})")
            .Add("materials/Typo.json", R"({"colour": [1, 1, 1]})")
            .Add("materials/BadTexture.json", R"({"texture": "Broken"})");
        store = std::make_unique<engine::AssetStore>(std::move(files));
        // Component types go into the registry and asset types into the store; a scene naming a
        // mesh or material needs both before it is loaded.
        engine::RegisterMeshComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterMeshAssets(*store);
        engine::RegisterRenderAssets(*store);
        loader = std::make_unique<engine::ContentLoader>(registry, *store);
    }
    engine::SceneLoadResult Load(const std::string& text) {
        return loader->LoadSceneText(scene, text, "scenes/Test.json");
    }
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::AssetStore> store;
    std::unique_ptr<engine::ContentLoader> loader;
    // Declared last and so destroyed first, while the store that supplied its meshes and materials
    // is still alive.
    engine::Scene scene;
};

TEST_F(RenderContentTest, RenderComponentsAndAssetsLoadFromContent) {
    auto result = Load(R"({"objects": [
      {"name": "Brick", "components": [
        {"type": "MeshFilter", "mesh": "Cube"},
        {"type": "MeshRenderer", "material": "Red", "castShadows": false}]},
      {"name": "Camera", "components": [
        {"type": "Camera", "fieldOfView": 50, "farClipPlane": 300, "clearColor": "#102030FF"}]},
      {"name": "Label", "components": [
        {"type": "TextMesh", "text": "GO", "anchor": "UpperLeft", "alignment": "Right", "fontSize": 30}]},
      {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "shape": "Sphere", "burstCount": 12, "material": "Glow",
         "startColor": [1, 1, 0, 1], "looping": false}]}]})");
    ASSERT_TRUE(result.Ok()) << result.errors.ToString();
    // The checks below index the roots in the order the objects are listed in the content.
    ASSERT_EQ(result.roots.size(), 4u);

    auto* renderer = result.roots[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(result.roots[0]->GetComponent<engine::MeshFilter>()->mesh->name, "Cube");
    ASSERT_NE(renderer->sharedMaterial, nullptr);
    // The hex form is red, green, blue, alpha, so FF0000FF is full red at full opacity; emission
    // uses the array form, whose numbers are taken as they are.
    EXPECT_EQ(renderer->sharedMaterial->color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(renderer->sharedMaterial->emission.x, 0.1f);
    EXPECT_FALSE(renderer->castShadows);

    auto* camera = result.roots[1]->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_EQ(camera->clearColor, engine::Color32(0x10, 0x20, 0x30));

    auto* text = result.roots[2]->GetComponent<engine::TextMesh>();
    EXPECT_EQ(text->anchor, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(text->alignment, engine::TextAlignment::Right);
    EXPECT_EQ(text->fontSize, 30);

    auto* sparks = result.roots[3]->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(sparks->shape, engine::ParticleShape::Sphere);
    EXPECT_EQ(sparks->burstCount, 12);
    // Follows a chain of references: the system names Glow, Glow names the texture Coin, and that
    // resolves to sprites/Coin.png, whose width is 2.
    ASSERT_NE(sparks->material, nullptr);
    ASSERT_NE(sparks->material->texture, nullptr);
    EXPECT_EQ(sparks->material->texture->width, 2);
    EXPECT_TRUE(sparks->material->unlit);
    EXPECT_TRUE(sparks->material->transparent);
}

TEST_F(RenderContentTest, BadRenderContentNamesFileAndField) {
    // Faults inside a material or sprite have to name that asset's own file, whereas a bad value
    // or unresolved name in the scene is reported by component and field. The camera case has two
    // numbers that are wrong only together, a far plane of 2 in front of a near plane of 5.
    struct Case {
        const char* components;
        std::vector<const char*> mentions;
    } cases[] = {
        {R"({"type": "MeshRenderer", "material": "Typo"})",
         {"materials/Typo.json", "colour", "unknown field"}},
        {R"({"type": "MeshRenderer", "material": "BadTexture"})", {"sprites/Broken.png", "PNG"}},
        {R"({"type": "MeshRenderer", "material": "Missing"})",
         {"MeshRenderer.material", "Missing"}},
        {R"({"type": "MeshFilter", "mesh": "Cub"})", {"MeshFilter.mesh", "Cub"}},
        {R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 2})", {"Camera.farClipPlane"}},
        {R"({"type": "TextMesh", "anchor": "Middle"})", {"TextMesh.anchor", "Middle"}},
        {R"({"type": "ParticleSystem", "startLifetime": 0})", {"ParticleSystem.startLifetime"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // The literal is made a std::string first, because two character pointers cannot be joined
        // with +.
        auto result = Load(std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                           c.components + "]}]}");
        ASSERT_FALSE(result.Ok());
        std::string errors = result.errors.ToString();
        for (const char* m : c.mentions)
            EXPECT_NE(errors.find(m), std::string::npos) << errors;
    }
}

}  // namespace
