/*
 * Fills a scene with the demo's objects in one pass of Build. The constructor makes the built-in
 * meshes first, since Build looks up the cube and the sphere by name among them. Materials are
 * made along the way and kept by the DemoScene, while scene objects hold plain pointers to both.
 * Small helpers create the box-shaped objects and the UI rectangles, and Build adds what differs,
 * such as colliders, bodies and images.
 */
#include "DemoScene.h"

#include "BallLauncher.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::Color32;
using engine::GameObject;

// Returns a borrowed pointer, as the list keeps ownership, or null when no mesh has that name.
// With duplicate names the first one wins.
engine::Mesh* Find(std::vector<std::unique_ptr<engine::Mesh>>& meshes, const char* name) {
    for (auto& m : meshes) {
        if (m->name == name)
            return m.get();
    }
    return nullptr;
}

// Makes a visible object only. Colliders and bodies are left to the caller, because the ground
// needs just a collider while a brick needs both.
GameObject& Solid(engine::Scene& scene, const char* name, engine::Mesh* mesh,
                  engine::Material* material, glm::vec3 position, glm::vec3 scale) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    object.AddComponent<engine::MeshFilter>()->mesh = mesh;
    object.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    return object;
}

// The pivot is fixed at the centre, so `position` places the middle of the widget relative to its
// anchors, not a corner.
engine::RectTransform& Widget(engine::Scene& scene, const char* name, GameObject& parent,
                              glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                              glm::vec2 position) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return *rect;
}

}  // namespace

DemoScene::DemoScene() : _meshes(engine::MakeBuiltinMeshes()) {}

// Each material has its own heap allocation, so the returned reference stays good when the vector
// grows and moves its pointers. Names need not be unique: the three brick colours share one.
engine::Material& DemoScene::NewMaterial(const char* name, engine::Color color) {
    auto material = std::make_unique<engine::Material>();
    material->name = name;
    material->color = color;
    _materials.push_back(std::move(material));
    return *_materials.back();
}

void DemoScene::Build(engine::Scene& scene) {
    engine::Mesh* cube = Find(_meshes, "Cube");
    engine::Mesh* sphere = Find(_meshes, "Sphere");

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({-10.0f, 5.0f, 0.0f});
    // A yaw of 90 degrees turns forward from +z to +x, towards the wall at x = 8. Positive pitch
    // looks down, which is why the launcher's -8 aims up.
    cameraObject.transform().SetRotation(engine::Euler(18.0f, 90.0f, 0.0f));
    cameraObject.AddComponent<engine::Camera>()->clearColor = Color32(126, 178, 222);

    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(engine::Euler(50.0f, 60.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    engine::Material& groundColor = NewMaterial("Ground", Color32(96, 140, 90));
    // One unit thick and centred at y = -0.5, the ground has its top face at y = 0, where the
    // wall's rows start counting.
    GameObject& ground =
        Solid(scene, "Ground", cube, &groundColor, {10.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 16.0f});
    ground.AddComponent<engine::BoxCollider>();

    const engine::Color brickColors[] = {Color32(214, 74, 60), Color32(236, 170, 64),
                                         Color32(70, 130, 200)};
    engine::Material* bricks[3];
    for (int i = 0; i < 3; ++i)
        bricks[i] = &NewMaterial("Brick", brickColors[i]);
    GameObject& wall = scene.CreateObject("Wall");
    const glm::vec3 brick{0.5f, 0.5f, 1.0f};
    for (int row = 0; row < kWallRows; ++row) {
        // Odd rows slide half a brick (0.5) along z, so the joints of one row lie over the middles
        // of the bricks below.
        float shift = (row % 2) * 0.5f * brick.z;
        for (int column = 0; column < kWallColumns; ++column) {
            // Centres, not corners. Row 0 sits at y = 0.25 and row 7 at 3.75. Columns 0 to 9 run
            // from z = -4.5 to 4.5 in even rows, and from -4.0 to 5.0 in odd ones.
            glm::vec3 at{
                8.0f, (static_cast<float>(row) + 0.5f) * brick.y,
                (static_cast<float>(column) - 0.5f * (kWallColumns - 1)) * brick.z + shift};
            // The 2% shrink leaves gaps of 0.01 in height and 0.02 along z, so neighbouring boxes
            // don't start in contact. Adding row and column makes the three colours run
            // diagonally.
            GameObject& b =
                Solid(scene, "Brick", cube, bricks[(row + column) % 3], at, brick * 0.98f);
            // The wall object stays at the origin, unrotated and unscaled, so a brick's place is
            // the same in world and in wall coordinates.
            b.transform().SetParent(&wall.transform());
            b.AddComponent<engine::BoxCollider>();
            auto* body = b.AddComponent<engine::Rigidbody>();
            body->SetMass(0.5f);
            // Put to sleep at once, the 80 bricks stay as placed, small gaps included, until
            // something wakes them.
            body->Sleep();
        }
    }

    GameObject& launcherObject = scene.CreateObject("Launcher");
    launcherObject.transform().SetPosition({-6.0f, 1.5f, 0.0f});
    launcherObject.transform().SetRotation(engine::Euler(-8.0f, 90.0f, 0.0f));
    auto* launcher = launcherObject.AddComponent<BallLauncher>();
    launcher->ballMesh = sphere;
    launcher->ballMaterial = &NewMaterial("Ball", Color32(40, 40, 48));
    // The aim: a ballistic arc along the launcher's forward.
    auto* aim = launcherObject.AddComponent<engine::LineRenderer>();
    // Taken once, from the launcher's pose and speed at this moment. A later change to either
    // leaves the line as it is, and the random spread of the shots isn't shown.
    glm::vec3 velocity = launcherObject.transform().Forward() * launcher->speed;
    for (int i = 0; i < 16; ++i) {
        // Sixteen points 0.05 s apart reach t = 0.75 s. By then gravity has taken 4.905 * 0.5625 =
        // 2.76 m off the height (4.905 is half of 9.81), and the arc has come to about x = 7.4,
        // just short of the wall.
        float t = 0.05f * static_cast<float>(i);
        aim->positions.push_back(launcherObject.transform().Position() + velocity * t +
                                 glm::vec3(0.0f, -4.905f * t * t, 0.0f));
    }
    aim->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    aim->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    aim->startWidth = 0.12f;
    aim->endWidth = 0.04f;

    GameObject& fountain = scene.CreateObject("Fountain");
    fountain.transform().SetPosition({6.0f, 0.0f, -5.5f});
    // Pitching by -90 degrees turns the object's forward axis straight up.
    fountain.transform().SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    auto* sparks = fountain.AddComponent<engine::ParticleSystem>();
    sparks->emissionRate = 40.0f;
    sparks->startLifetime = 1.4f;
    sparks->startSpeed = 5.0f;
    sparks->startSize = 0.3f;
    sparks->gravityModifier = 0.8f;
    sparks->shapeAngle = 18.0f;
    sparks->shapeRadius = 0.2f;
    sparks->startColor = Color32(255, 236, 120);
    // Alpha 0 at the end lets a spark fade out instead of vanishing at full strength.
    sparks->endColor = Color32(255, 120, 40, 0);

    GameObject& title = scene.CreateObject("Title");
    title.transform().SetPosition({9.0f, 6.0f, 0.0f});
    title.transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    auto* text = title.AddComponent<engine::TextMesh>();
    text->text = "BRICKTRACK";
    text->characterSize = 1.3f;
    text->color = Color32(255, 255, 255);

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    // Anchored along the whole top edge. With a centre pivot, -75 is half the height of 150, so
    // the bar's upper side meets the top of the screen.
    engine::RectTransform& bar = Widget(scene, "Top Bar", canvasObject, {0.0f, 1.0f}, {1.0f, 1.0f},
                                        {0.0f, 150.0f}, {0.0f, -75.0f});
    bar.gameObject().AddComponent<engine::Image>()->color = Color32(20, 24, 32, 170);
    // Anchors from corner to corner with no extra size make the label cover the whole bar.
    engine::RectTransform& label = Widget(scene, "Label", bar.gameObject(), {0.0f, 0.0f},
                                          {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* caption = label.gameObject().AddComponent<engine::Text>();
    caption->text = "Demo: a wall of loose bricks";
    caption->fontSize = 56.0f;
    // Both anchors are the same point, the middle of the bottom edge, so 700 by 48 is the meter's
    // full size.
    engine::RectTransform& meter = Widget(scene, "Meter", canvasObject, {0.5f, 0.0f}, {0.5f, 0.0f},
                                          {700.0f, 48.0f}, {0.0f, 120.0f});
    auto* fill = meter.gameObject().AddComponent<engine::Image>();
    fill->color = Color32(255, 200, 60);
    fill->filled = true;
    fill->fillAmount = 0.65f;
}

}  // namespace app
