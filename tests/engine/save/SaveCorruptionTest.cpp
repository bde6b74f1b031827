#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempFolder.h"

namespace {

using engine::SaveStore;
using testing_support::TempFolder;

// Every truncation and every single-bit flip of a small save file must be refused, so the
// store falls back to the previous save instead of loading a wrong value.
TEST(SaveCorruption, EveryTruncationAndEveryBitFlipIsRejectedInFavourOfTheBackup) {
    TempFolder folder;
    {
        SaveStore store(folder.Path().string());
        store.SetInt("LEVEL", 1);
        store.SetString("TIME", "a");
        ASSERT_TRUE(store.Save());
        store.SetInt("LEVEL", 22);
        store.SetString("TIME", "bb");
        ASSERT_TRUE(store.Save());
    }
    const std::string good = folder.Read("save.json");
    const std::string backup = folder.Read("save.json.bak");
    ASSERT_GT(good.size(), 50u);

    std::vector<std::string> damaged;
    for (size_t length = 0; length < good.size(); ++length)
        damaged.push_back(good.substr(0, length));
    for (size_t byte = 0; byte < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            damaged.push_back(flipped);
        }
    }

    std::vector<std::string> accepted;
    int validJson = 0;
    for (const std::string& bytes : damaged) {
        if (nlohmann::json::accept(bytes))
            ++validJson;
        folder.Write("save.json", bytes);
        engine::LogCapture log;
        SaveStore store(folder.Path().string());
        // The backup's values, and a generation past the damaged file's (never reused).
        bool fellBack = store.Generation() > 2 && store.GetInt("LEVEL") == 1 &&
                        store.GetString("TIME") == "a" && store.Values().size() == 2;
        if (!fellBack || log.Count("is damaged") != 1)
            accepted.push_back(bytes);
    }
    EXPECT_TRUE(accepted.empty()) << accepted.size() << " damaged files were not refused; first:\n"
                                  << (accepted.empty() ? "" : accepted.front());
    EXPECT_EQ(folder.Read("save.json.bak"), backup) << "loading never touches a good backup";
    // Without the checksum a good share of these (about four in ten) would parse as JSON.
    EXPECT_GT(validJson, static_cast<int>(damaged.size() / 5));
}

}  // namespace
