/*
 * Tests the helpers behind level preview pictures: framing from above, measuring what a level
 * shows, and naming the output files. Framing is checked end to end, by placing a real camera at
 * the computed view and projecting the box's corners to pixels. Measuring uses a small scene whose
 * extents can be worked out by hand, and naming is a plain table of strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "PreviewFraming.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/GameFixture.h"

namespace {

using levelgen::WorldBounds;

// Builds the bounds from two opposite corners through Add, starting from a default WorldBounds.
WorldBounds Box(glm::vec3 low, glm::vec3 high) {
    WorldBounds b;
    b.Add(low);
    b.Add(high);
    return b;
}

// Every corner of the box lands in the picture, the box fills most of the tighter direction,
// and the track's +X runs up the picture.
TEST(PreviewFraming, TheWholeBoxFitsThePictureFromAbove) {
    // The shapes pull in different directions: 166 by 40 units along X, 180 units along Z, a cube
    // of half a unit, and a tower 30 high on a 6 by 6 base, whose top is nearer the camera than
    // its foot.
    struct Case {
        const char* name;
        WorldBounds box;
    } cases[] = {
        {"long track", Box({-16, -0.8f, -20}, {150, 4, 20})},
        {"wide field", Box({0, 0, -90}, {30, 1, 90})},
        {"one brick", Box({2, 0.2f, 3}, {2.5f, 0.7f, 3.5f})},
        {"tall tower", Box({-3, 0, -3}, {3, 30, 3})},
    };
    constexpr int kWidth = 540, kHeight = 960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameFixture fixture;
        fixture.Scene().Input().screenWidth = kWidth;
        fixture.Scene().Input().screenHeight = kHeight;
        auto roots = fixture.LoadScene(R"({"objects": [{"name": "Eye",
            "components": [{"type": "Camera", "fieldOfView": 40}]}]})");
        ASSERT_EQ(roots.size(), 1u);
        engine::Camera* camera = roots[0]->GetComponent<engine::Camera>();
        // The aspect and the angle must repeat the screen size and the fieldOfView given to the
        // camera above; otherwise the view is computed for another picture than the one measured.
        const levelgen::TopView view = levelgen::FrameFromAbove(c.box, 540.0f / 960.0f, 40.0f);
        camera->transform().SetPositionAndRotation(view.position, view.rotation);
        camera->farClipPlane = view.farClip;

        // The extremes start inverted, so the first projected corner replaces both.
        glm::vec2 low(1e9f), high(-1e9f);
        // Each bit of the index picks low or high on one axis: corner 5 is binary 101, so high x,
        // low y, high z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? c.box.high.x : c.box.low.x,
                              (corner & 2) ? c.box.high.y : c.box.low.y,
                              (corner & 4) ? c.box.high.z : c.box.low.z);
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            // The z of a screen point is its depth, so these two checks keep the corner from being
            // clipped.
            EXPECT_GT(screen.z, camera->nearClipPlane);
            EXPECT_LT(screen.z, camera->farClipPlane);
            low = glm::min(low, glm::vec2(screen));
            high = glm::max(high, glm::vec2(screen));
        }
        EXPECT_GE(low.x, 0.0f);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.x, kWidth);
        EXPECT_LE(high.y, kHeight);
        // Only the larger of the two shares has to pass: a box 486 pixels wide fills 0.9 of the
        // width, however little of the height it takes.
        EXPECT_GT(std::max((high.x - low.x) / kWidth, (high.y - low.y) / kHeight), 0.8f);

        const glm::vec3 center = c.box.Center();
        EXPECT_GT(camera->WorldToScreenPoint(center + glm::vec3(1, 0, 0)).y,
                  camera->WorldToScreenPoint(center).y);
    }
}

// The grass field reaches far past the track on purpose; framing it would shrink the track.
TEST(PreviewFraming, BoundsCoverTheLevelButNotItsGrassField) {
    testing_support::GameFixture fixture;
    auto roots = fixture.LoadScene(R"({"objects": [{"name": "Level", "children": [
        {"name": "Grass", "position": [0, -1, 0], "scale": [400, 1, 300],
         "components": [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "material": "Palette1/Grass"}]},
        {"name": "Road", "position": [20, 0, 0], "scale": [40, 0.5, 6],
         "components": [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "material": "Road"}]},
        {"name": "Tree", "position": [5, 2, 9], "children": [{"name": "Crown",
         "components": [{"type": "MeshFilter", "mesh": "Sphere"},
                        {"type": "MeshRenderer", "material": "Palette1/Leaves"}]}]},
        {"name": "Empty", "position": [900, 0, 0]}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    // The bounds must leave out two objects: Grass, which would stretch x to -200..200, and Empty,
    // which has no mesh but sits at x 900.
    const WorldBounds bounds = levelgen::VisibleBounds(*roots[0]);
    ASSERT_FALSE(bounds.empty);
    const float tol = 1e-4f;
    // The cube and sphere meshes are one unit across. Road, centred at x 20 and 40 long, gives x 0
    // to 40, and its height and width give the lows -0.25 and -3. Crown sits at its parent's (5,
    // 2, 9) with radius 0.5, which gives the highs 2.5 in y and 9.5 in z.
    EXPECT_NEAR(bounds.low.x, 0.0f, tol);
    EXPECT_NEAR(bounds.high.x, 40.0f, tol);
    EXPECT_NEAR(bounds.low.y, -0.25f, tol);
    EXPECT_NEAR(bounds.high.y, 2.5f, tol);
    EXPECT_NEAR(bounds.low.z, -3.0f, tol);
    EXPECT_NEAR(bounds.high.z, 9.5f, tol);
}

// A name without an extension gets .png, and a given extension keeps its case. The dot in the
// folder "v1.2" must not be taken for the start of an extension.
TEST(PreviewFraming, PictureNamesTakeTheViewBeforeTheExtension) {
    struct Case {
        std::string given, top, start;
    } cases[] = {
        {"shots/l0.png", "shots/l0-top.png", "shots/l0-start.png"},
        {"l0", "l0-top.png", "l0-start.png"},
        {"v1.2/shot", "v1.2/shot-top.png", "v1.2/shot-start.png"},
        {"Shot.PNG", "Shot-top.PNG", "Shot-start.PNG"},
    };
    for (const Case& c : cases) {
        const levelgen::PreviewFiles files = levelgen::PreviewFilesFor(c.given);
        EXPECT_EQ(files.top, c.top) << c.given;
        EXPECT_EQ(files.start, c.start) << c.given;
    }
}

}  // namespace
