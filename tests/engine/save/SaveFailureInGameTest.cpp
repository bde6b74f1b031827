#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataFolderFaults.h"
#include "ForkedProcess.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/session/SessionTest.h"

namespace {

using game::GameController;
using save_tests::ErrorText;
using save_tests::RunInForkedProcess;

// What makes the data folder refuse saves, what gives it back, and the error a save then meets.
struct FolderFault {
    std::function<void()> breakSaves;
    std::function<void()> mend;
    int error = 0;
};

// The game scene of the session tests on a data folder that stops taking saves mid-game.
class SaveFailureInGame : public session_test::SessionTest {
protected:
    std::string DataFolder() const { return game.DataFolder().Path().string(); }

    // The level index in the save file, as the next start of the game would read it.
    int LevelOnDisk() const {
        return engine::SaveStore(DataFolder()).GetInt(game::Constants::Level, -1);
    }

    // A run from the start line to a won level's end screen, then a tap on "CLAIM".
    void WinAndClaim(GameController& controller) {
        controller.CanStartLevel();
        controller.FirstTapHappened();
        game.StepFrames(1);
        controller.SplineFinished(true);
        controller.BringEndUi();
        game.StepSeconds(0.3f);
        controller.overButton->GetComponent<engine::Button>()->Click();
        game.StepSeconds(0.3f);
    }

    void PauseAndResume() {
        game.Scene().NotifyApplicationPause(true);
        game.Scene().NotifyApplicationPause(false);
    }

    // The game plays on while its saves fail: the failure is logged once, progress stays in
    // memory, the last good save stays on disk, and the first save after the folder is mended
    // writes everything.
    void PlayOnThrough(const FolderFault& fault) {
        GameController& controller = Start();
        controller.overButton->GetComponent<engine::Button>()->AddMethodHandler(controller,
                                                                                "OverButtonTapped");
        WinAndClaim(controller);
        PauseAndResume();
        ASSERT_EQ(LevelOnDisk(), 1);

        fault.breakSaves();
        if (HasFatalFailure())
            return;
        {
            engine::LogCapture log;
            for (int level = 2; level <= 3; ++level) {
                WinAndClaim(controller);
                PauseAndResume();
                game.StepSeconds(1.0f);
                ASSERT_EQ(controller.Level(), level) << "the game goes on";
                ASSERT_NE(controller.CurrentLevel(), nullptr) << "and spawns the next level";
                EXPECT_EQ(controller.gameState, session_test::GameState::LevelInit);
            }
            // Only the lines about the save file: the test vehicle reports its missing cannon.
            std::vector<std::string> saveLines;
            for (const std::string& line : log.Lines()) {
                if (line.find(Store().FilePath()) != std::string::npos)
                    saveLines.push_back(line);
            }
            ASSERT_EQ(saveLines.size(), 1u) << "one report for two failed saves and many frames";
            EXPECT_NE(saveLines[0].find("Could not save"), std::string::npos) << saveLines[0];
            EXPECT_NE(saveLines[0].find(ErrorText(fault.error)), std::string::npos) << saveLines[0];
        }
        EXPECT_EQ(Store().GetInt(game::Constants::Level), 3) << "progress is kept in memory";
        EXPECT_EQ(LevelOnDisk(), 1) << "the last good save is not lost";

        fault.mend();
        engine::LogCapture log;
        PauseAndResume();
        EXPECT_EQ(log.Count("again after a failure"), 1);
        EXPECT_EQ(LevelOnDisk(), 3);
    }
};

TEST_F(SaveFailureInGame, AFullDeviceFailsTheSaveOnceAndTheNextSaveAfterSpaceReturnsWritesAll) {
    RunInForkedProcess([&] {
        std::string whyNot;
        if (!save_tests::EnterPrivateMountNamespace(whyNot) ||
            !save_tests::MountSmallTmpfs(DataFolder(), 64 * 1024, whyNot)) {
            GTEST_SKIP() << "no private tmpfs here: " << whyNot
                         << "; the file-size limit test still covers short writes";
        }
        const std::string filler = DataFolder() + "/filler";
        PlayOnThrough({[&] { ASSERT_TRUE(save_tests::FillTheDevice(filler)); },
                       [&] { std::filesystem::remove(filler); }, ENOSPC});
    });
}

TEST_F(SaveFailureInGame, AFileSizeLimitCutsTheWriteShortAndIsHandledLikeAFullDevice) {
    RunInForkedProcess([&] {
        // Far below one save file: the first write comes back short, the next one fails.
        PlayOnThrough({[] { save_tests::LimitFileSize(64); },
                       [] { save_tests::LimitFileSize(RLIM_INFINITY); }, EFBIG});
    });
}

TEST_F(SaveFailureInGame, AReadOnlyDataFolderFailsTheSaveOnceAndLosesNothingSavedBefore) {
    RunInForkedProcess([&] {
        // A read-only mount stops root too; try one (and take it away) before the game starts.
        std::string noMount;
        const bool mounts = save_tests::EnterPrivateMountNamespace(noMount) &&
                            save_tests::MountReadOnly(DataFolder(), noMount) &&
                            save_tests::Unmount(DataFolder());
        if (mounts) {
            PlayOnThrough({[&] {
                               std::string whyNot;
                               ASSERT_TRUE(save_tests::MountReadOnly(DataFolder(), whyNot))
                                   << whyNot;
                           },
                           [&] { ASSERT_TRUE(save_tests::Unmount(DataFolder())); }, EROFS});
            return;
        }
        // Without mounts: a folder without write permission, with root's right to ignore
        // permissions given up.
        std::string noPermissions;
        if (!save_tests::DropPermissionOverrides(noPermissions)) {
            GTEST_SKIP() << "no way to make the folder read-only here: " << noMount << "; "
                         << noPermissions;
        }
        namespace fs = std::filesystem;
        PlayOnThrough(
            {[&] {
                 fs::permissions(DataFolder(), fs::perms::owner_write, fs::perm_options::remove);
             },
             [&] { fs::permissions(DataFolder(), fs::perms::owner_write, fs::perm_options::add); },
             EACCES});
    });
    // The forked process may have stopped before it gave the folder back.
    std::filesystem::permissions(DataFolder(), std::filesystem::perms::owner_all);
}

}  // namespace
