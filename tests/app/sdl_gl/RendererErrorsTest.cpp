/*
 * Checks that renderer creation fails with an error naming the file at fault. Each test starts
 * from an empty content folder, adds just enough files to reach the failure it wants, and calls
 * CreateError to get the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GlTestContext.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own per test, holding copies of some of the real files.
class RendererErrorsTest : public testing::Test {
protected:
    RendererErrorsTest() : context(app::GlFlavor::Core33) {
        root = fs::temp_directory_path() /
               ("bricktrack_render_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since a stray file would change which
        // error comes first.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~RendererErrorsTest() override { fs::remove_all(root); }
    void Copy(const char* relative) {
        fs::create_directories((root / relative).parent_path());
        fs::copy_file(fs::path(BRICKTRACK_CONTENT_DIR) / relative, root / relative);
    }
    // Call only after context.Ok() has been asserted, because MakeRenderer dereferences the
    // window.
    std::string CreateError() {
        std::string error;
        EXPECT_FALSE(context.MakeRenderer(error, root.string()));
        return error;
    }
    app_test::GlTestContext context;
    fs::path root;
};

TEST_F(RendererErrorsTest, MissingShaderIsNamed) {
    ASSERT_TRUE(context.Ok());
    EXPECT_NE(CreateError().find("shaders/lit.vert"), std::string::npos);
}

TEST_F(RendererErrorsTest, MissingFontIsNamed) {
    ASSERT_TRUE(context.Ok());
    // With all six shader files present, creation gets as far as the missing font.
    for (const char* s : {"lit", "shadow", "sprite"}) {
        Copy((std::string("shaders/") + s + ".vert").c_str());
        Copy((std::string("shaders/") + s + ".frag").c_str());
    }
    std::string error = CreateError();
    EXPECT_NE(error.find("fonts/DejaVuSans-Bold.ttf"), std::string::npos) << error;
}

TEST_F(RendererErrorsTest, BrokenShaderNamesTheFileAndTheCompilerMessage) {
    ASSERT_TRUE(context.Ok());
    Copy("shaders/lit.vert");
    fs::create_directories(root / "shaders");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // renderer reads it. The shadow and sprite shaders are absent, so the lit program's compile
    // error has to be reported ahead of them.
    std::ofstream(root / "shaders/lit.frag") << "void main() { this is not glsl; }\n";
    std::string error = CreateError();
    EXPECT_NE(error.find("shaders/lit.frag"), std::string::npos) << error;
    EXPECT_NE(error.find("does not compile"), std::string::npos) << error;
}

}  // namespace
