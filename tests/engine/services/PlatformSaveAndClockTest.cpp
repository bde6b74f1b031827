/*
 * Checks the save store and the clock that a scene's platform hands out. The store tests set a
 * data folder, or leave it out, before asking for the store, then look at the disk or at a second
 * scene. The clock test ticks a scene by hand and then swaps in a manual clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Clock.h"
#include "engine/services/Platform.h"
#include "support/TempFolder.h"

namespace {

using engine::Platform;

TEST(PlatformSaveStore, LivesInTheDataFolderAndReadsBackInTheNextScene) {
    testing_support::TempFolder folder;
    {
        engine::Scene scene;
        Platform& platform = scene.System<Platform>();
        platform.Application().SetDataFolder(folder.Path().string());
        engine::SaveStore& store = platform.SaveStore();
        EXPECT_EQ(&store, &platform.SaveStore()) << "made once";
        store.SetInt("LEVEL", 4);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(folder.Exists(std::string(engine::SaveStore::kFileName)));

    // A new scene has its own platform and store, so the value can only come from the file.
    engine::Scene next;
    next.System<Platform>().Application().SetDataFolder(folder.Path().string());
    EXPECT_EQ(next.System<Platform>().SaveStore().GetInt("LEVEL"), 4);
}

TEST(PlatformSaveStore, WithoutADataFolderKeepsValuesInMemoryAndWritesNothing) {
    testing_support::TempFolder cwdGuard;  // a stray relative write would land in the cwd
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(cwdGuard.Path());
    {
        engine::Scene scene;
        engine::SaveStore& store = scene.System<Platform>().SaveStore();
        store.SetString("TIME", "NotSet");
        // Saving reports success even though there is no file to write.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.GetString("TIME"), "NotSet");
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("TIME"));
    }
    // The working directory belongs to the whole process, so it is put back before the folder is
    // checked and removed. A failed ASSERT in the block above would return early and skip this
    // line.
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(cwdGuard.Path()));
}

TEST(PlatformClock, DefaultRunsWithUnscaledSceneTimeAndAnInstalledClockReplacesIt) {
    engine::Scene scene;
    Platform& platform = scene.System<Platform>();
    EXPECT_EQ(platform.Clock().NowUtcTicks(), engine::SceneTimeClock::kStartUtcTicks);
    scene.Time().timeScale = 0.0f;  // game time frozen; the clock still runs
    // Two ticks of half a second make one second, hence exactly kTicksPerSecond more below.
    scene.Tick(0.5f);
    scene.Tick(0.5f);
    EXPECT_EQ(platform.Clock().NowUtcTicks(),
              engine::SceneTimeClock::kStartUtcTicks + engine::Clock::kTicksPerSecond);

    auto manual = std::make_unique<engine::ManualClock>(1000);
    engine::ManualClock* mine = manual.get();
    platform.SetClock(std::move(manual));
    // The platform now owns the clock; the raw pointer still reaches it. At 10,000,000 ticks a
    // second, 2.5 seconds add 25,000,000 ticks.
    mine->AdvanceSeconds(2.5);
    EXPECT_EQ(platform.Clock().NowUtcTicks(), 1000 + 25'000'000);
}

}  // namespace
