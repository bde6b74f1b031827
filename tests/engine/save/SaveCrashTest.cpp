#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "ProgressState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/save/SaveStore.h"
#include "support/TempFolder.h"

namespace {

using engine::SaveStore;
using save_tests::SetState;
using save_tests::StateOf;

// Saves state after state until killed (or orphaned). Never returns into the test runner.
[[noreturn]] void SaveForever(const std::string& folder, pid_t parent) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    SaveStore store(folder);
    int n = StateOf(store).value_or(-1'000'000);  // a mix would show up as a jump back
    while (getppid() == parent) {
        SetState(store, ++n);
        store.Save();
    }
    _exit(0);
}

// A child process saves in a loop and is killed with SIGKILL at seeded random moments; every
// reopened store must hold one whole save (the last one that completed or the one after it),
// never a mix of two, never the defaults, and never an older save than the previous round saw.
TEST(SaveCrash, KillingTheGameMidSaveLeavesTheOldOrTheNewSaveNeverAMix) {
    testing_support::TempFolder folder;
    const std::string path = folder.Path().string();
    {
        SaveStore store(path);
        SetState(store, 0);
        ASSERT_TRUE(store.Save());
    }
    engine::Random schedule(0x5A7E);
    int lastState = 0;
    uint64_t lastGeneration = 1;
    int roundsThatAdvanced = 0;
    int interruptedSaves = 0;
    for (int round = 0; round < 200; ++round) {
        const int delayMicroseconds = schedule.Range(0, 20000);
        const pid_t parent = getpid();
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            SaveForever(path, parent);
        usleep(static_cast<useconds_t>(delayMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child died on its own (status " << status << ")";

        engine::LogCapture log;
        SaveStore reopened(path);
        std::optional<int> state = StateOf(reopened);
        ASSERT_TRUE(state.has_value()) << "round " << round << ": a mix or the defaults";
        ASSERT_GE(*state, lastState) << "round " << round;
        ASSERT_GE(reopened.Generation(), lastGeneration) << "round " << round;
        if (*state > lastState)
            ++roundsThatAdvanced;
        interruptedSaves += log.Count("interrupted");
        lastState = *state;
        lastGeneration = reopened.Generation();
    }
    // The kills must have landed while saves were running, not only before the first one.
    EXPECT_GT(roundsThatAdvanced, 20);
    EXPECT_GT(interruptedSaves, 0);
}

}  // namespace
