/*
 * Checks how GamerTagLoader splits a text into names and draws one at random. Most tests hand a
 * text to a loader in a bare scene and tally many draws, which shows both the names it knows and
 * how often each comes up. The others cover a missing resource, the name list shipped with the
 * game, and loading through a full game fixture.
 */
#include "game/ui/GamerTagLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class GamerTagLoaderTest : public ::testing::Test {
protected:
    // A bare scene has no resources to load from (the loader logs that), so the names are
    // handed over instead.
    GamerTagLoader& LoaderWith(std::string text) {
        // Has to exist before the component is added, because the load is tried, and its failure
        // logged, at creation.
        engine::LogCapture quiet;
        auto* loader = _scene.CreateObject("Names").AddComponent<GamerTagLoader>();
        loader->SetTextData(std::move(text));
        // The component stays with the scene, so the reference remains good after this helper
        // returns. Each call adds another object named "Names".
        return *loader;
    }

    // How often each name comes up in `draws` draws.
    std::map<std::string, int> Tally(const GamerTagLoader& loader, int draws) {
        // A name that is never drawn gets no entry, so the size of the map is the number of
        // different names seen.
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i)
            ++counts[loader.GetRandomName(_scene.Random())];
        return counts;
    }

    engine::Scene _scene{42};
};

// For two equal names the standard deviation is sqrt(3000 x 1/2 x 1/2), about 27, and for three
// about 26. The tolerance of 150 is therefore more than five deviations wide.
constexpr int kDraws = 3000;

TEST_F(GamerTagLoaderTest, EachLineIsEquallyLikely) {
    const auto counts = Tally(LoaderWith("Ann\nBob"), kDraws);
    // Stops the test here if a name is missing, as at() below would throw.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts.at("Ann"), kDraws / 2, 150);
    EXPECT_NEAR(counts.at("Bob"), kDraws / 2, 150);
}

TEST_F(GamerTagLoaderTest, FinalLineFeedAddsAnEmptyName) {
    const auto counts = Tally(LoaderWith("Ann\nBob\n"), kDraws);
    ASSERT_EQ(counts.size(), 3u);
    for (const char* name : {"Ann", "Bob", ""}) {
        EXPECT_NEAR(counts.at(name), kDraws / 3, 150) << '"' << name << '"';
    }
}

TEST_F(GamerTagLoaderTest, SplitsOnlyAtLineFeeds) {
    // Sets show which names occur but not how often: "\n\nCy" holds two empty lines and one "Cy",
    // yet expects just two names. With at most three lines, 200 fair draws practically cannot miss
    // one.
    const struct {
        const char* text;
        std::set<std::string> names;
    } cases[] = {
        {"", {""}},
        {"Solo", {"Solo"}},
        {"Ann\r\nBob", {"Ann\r", "Bob"}},  // a carriage return stays part of the name
        {"\n\nCy", {"", "Cy"}},
        {"Ann\rBob", {"Ann\rBob"}},
    };
    for (const auto& c : cases) {
        const auto counts = Tally(LoaderWith(c.text), 200);
        std::set<std::string> seen;
        for (const auto& [name, count] : counts)
            seen.insert(name);
        EXPECT_EQ(seen, c.names) << "text \"" << c.text << '"';
    }
}

TEST_F(GamerTagLoaderTest, MissingResourceNamesObjectAndResource) {
    engine::LogCapture log;
    auto* loader = _scene.CreateObject("Lobby").AddComponent<GamerTagLoader>();
    EXPECT_FALSE(loader->HasTextData());
    EXPECT_TRUE(log.Contains("GamerTags")) << "the failed load is logged";
    try {
        // Without text a draw throws instead of returning an empty name, since an empty name is a
        // legitimate result.
        loader->GetRandomName(_scene.Random());
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("'Lobby'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("GamerTags"), std::string::npos) << error.what();
    }
}

TEST_F(GamerTagLoaderTest, ShippedListIsCleanAndLongEnough) {
    // Binary mode keeps carriage returns, which text mode on Windows would strip before the check
    // below could see them.
    std::ifstream file(BRICKTRACK_CONTENT_DIR "/text/GamerTags.txt", std::ios::binary);
    ASSERT_TRUE(file) << "content/text/GamerTags.txt is missing";
    const std::string text{std::istreambuf_iterator<char>(file), {}};

    std::set<std::string> names;
    std::istringstream lines(text);
    std::string previous;
    // getline gives no extra empty line for a final line feed, so that case needs its own check on
    // the last character.
    for (std::string line; std::getline(lines, line); previous = line) {
        EXPECT_FALSE(line.empty()) << "empty line after \"" << previous << '"';
        EXPECT_EQ(line.find_first_of("\r\t "), std::string::npos) << '"' << line << '"';
        EXPECT_TRUE(names.insert(line).second) << "\"" << line << "\" appears twice";
    }
    EXPECT_GE(names.size(), 200u);
    EXPECT_NE(text.back(), '\n') << "a final line feed would add an empty name";

    // Through the loader, every draw is one of the listed names.
    const GamerTagLoader& loader = LoaderWith(text);
    for (const auto& [name, count] : Tally(loader, 500))
        EXPECT_TRUE(names.count(name)) << name;
}

// As a scene component it loads the "GamerTags" text resource when it is created.
TEST(GamerTagLoaderContentTest, LoadsTheNameListAtCreation) {
    testing_support::GameFixture game;
    // Must come before LoadScene, since the loader reads the resource while the scene is being
    // created.
    game.AddContentFile("text/GamerTags.txt", "Ann\nBob");
    game.LoadScene(
        R"({"objects": [{"name": "Lobby", "components": [{"type": "GamerTagLoader"}]}]})");
    auto* loader = game.Scene().Find("Lobby")->GetComponent<GamerTagLoader>();
    ASSERT_TRUE(loader->HasTextData());
    std::set<std::string> seen;
    // With two equally likely names, the chance that 50 draws miss one of them is 2 x (1/2)^50.
    for (int i = 0; i < 50; ++i)
        seen.insert(loader->GetRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bob"}));
}

}  // namespace
}  // namespace game
