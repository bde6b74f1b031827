/*
 * Runs app::RenderScreenshot and judges it by its exit code and the file on disk. One test builds
 * the demo scene, decodes the written PNG and samples its colours; the other has the setup
 * callback return false and expects an error code and no file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DemoScene.h"
#include "Frontend.h"
#include "engine/render/SpriteDecoder.h"

namespace {

namespace fs = std::filesystem;

// The whole offscreen path a script uses: steps, one frame drawn offscreen, a PNG on disk.
TEST(Screenshot, DemoSceneRendersToAPng) {
    fs::path png = fs::temp_directory_path() / "bricktrack_demo_screenshot.png";
    // A PNG left by an earlier run would otherwise satisfy the checks below.
    fs::remove(png);
    app::FrontendOptions options;
    options.contentRoot = BRICKTRACK_CONTENT_DIR;
    options.width = 270;
    options.height = 480;
    options.frames = 20;
    options.screenshotPath = png.string();
    app::DemoScene demo;
    int code = app::RenderScreenshot(options, [&](engine::Scene& scene, const std::string&) {
        demo.Build(scene);
        return true;
    });
    ASSERT_EQ(code, app::kExitOk);

    engine::Sprite picture;
    std::string error;
    ASSERT_TRUE(engine::LoadSpriteFile(png.string(), "shot", picture, error)) << error;
    EXPECT_EQ(picture.width, 270);
    EXPECT_EQ(picture.height, 480);
    // Four bytes per pixel, row after row: at(260, 60) starts at byte (60 * 270 + 260) * 4 =
    // 65840.
    auto at = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * 270 + x) * 4]; };
    // Sky at the top right (the UI bar covers the very top), the wall's red bricks in view.
    const uint8_t* sky = at(260, 60);
    EXPECT_NEAR(sky[0], 126, 8);
    EXPECT_NEAR(sky[2], 222, 8);
    int red = 0;
    for (int y = 150; y < 400; ++y) {
        for (int x = 0; x < 270; ++x)
            red += (at(x, y)[0] > 150 && at(x, y)[1] < 110 && at(x, y)[2] < 100);
    }
    // The scan covers 250 rows of 270 pixels, 67500 in all, so under half a percent must be brick
    // red.
    EXPECT_GT(red, 300);
    fs::remove(png);
}

TEST(Screenshot, FailedSetupIsAContentError) {
    app::FrontendOptions options;
    options.contentRoot = BRICKTRACK_CONTENT_DIR;
    options.width = 32;
    options.height = 32;
    options.screenshotPath = (fs::temp_directory_path() / "bricktrack_never.png").string();
    EXPECT_EQ(
        app::RenderScreenshot(options, [](engine::Scene&, const std::string&) { return false; }),
        app::kExitContentError);
    EXPECT_FALSE(fs::exists(options.screenshotPath));
}

}  // namespace
