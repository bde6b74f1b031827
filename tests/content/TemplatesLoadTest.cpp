/*
 * Loads every .json file that sits directly in the two content folders, one test per file, so a
 * failure names the template at fault. ContentTemplates lists the folders while tests are being
 * registered, and each test builds a fresh GameFixture, so no state carries over from one template
 * to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace {

// Every template under content/templates and content/Levels, by asset name.
std::vector<std::string> ContentTemplates() {
    std::vector<std::string> names;
    const std::filesystem::path root(BRICKTRACK_CONTENT_DIR);
    for (const char* folder : {"templates", "Levels"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() == ".json")
                names.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no set order; sorting keeps the test order the same on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

class TemplateLoadTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TemplateLoadTest, LoadsWithNoContentError) {
    testing_support::GameFixture game;
    engine::ContentErrors errors;
    const engine::Template* loaded = game.Loader().LoadTemplate(GetParam(), errors);
    EXPECT_NE(loaded, nullptr);
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(Content, TemplateLoadTest, ::testing::ValuesIn(ContentTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names can't contain a slash, so "templates/X" becomes
                             // "templates_X".
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
