/*
 * Checks what SaveStore leaves on disk, in memory and in the log when file system calls fail. The
 * tests hand the store a FaultyFileSystem, which records the calls made and fails, shortens or
 * interrupts the chosen ones. Where the disk matters, the folder is reopened through a second
 * store without faults, so the result is what the next start would load. SetState writes the
 * values and StateOf judges them, so a mix of two saves never passes for either.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "FaultyFileSystem.h"
#include "ProgressState.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::SaveStore;
using save_tests::FaultyFileSystem;
using save_tests::SetState;
using save_tests::StateOf;
using testing_support::TempFolder;

// The calls of a save that replaces an existing good file, in order.
std::vector<std::string> CallsOfASave() {
    TempFolder folder;
    FaultyFileSystem fs;
    SaveStore store(folder.Path().string(), fs);
    SetState(store, 1);
    EXPECT_TRUE(store.Save());
    // The first save had no file to replace, so its calls are dropped and only those of the second
    // are returned.
    fs.calls.clear();
    EXPECT_TRUE(store.Save());
    return fs.calls;
}

TEST(SaveFaults, EachFailingCallOfASaveKeepsTheOldSaveAndIsLoggedOnce) {
    const std::vector<std::string> calls = CallsOfASave();
    // The loop below uses step as an index into this list, so a change in the save's order must
    // show here first. The first rename moves the old file to the backup name, the second puts the
    // temporary file in its place.
    ASSERT_EQ(calls, (std::vector<std::string>{"open", "write", "sync", "close", "rename", "rename",
                                               "sync folder"}));
    const int errors[] = {ENOSPC, EIO, EROFS};
    for (bool persist : {false, true}) {
        for (size_t step = 0; step < calls.size(); ++step) {
            const int error = errors[step % 3];
            SCOPED_TRACE("call " + std::to_string(step) + " (" + calls[step] + ") fails" +
                         (persist ? " with every call after it" : ""));
            TempFolder folder;
            FaultyFileSystem fs;
            SaveStore store(folder.Path().string(), fs);
            SetState(store, 1);
            ASSERT_TRUE(store.Save());
            const std::string oldSave = folder.Read("save.json");
            SetState(store, 2);

            LogCapture log;
            // The count starts here, not at the store's first save: step 1 fails the write of the
            // next Save().
            fs.FailCall(step, error, persist);
            EXPECT_FALSE(store.Save());
            // Still one line with persist, when the clean-up after the first failure fails as
            // well.
            ASSERT_EQ(log.Lines().size(), 1u);
            const std::string& line = log.Lines()[0];
            EXPECT_NE(line.find(calls[step]), std::string::npos) << line;
            EXPECT_NE(line.find(std::generic_category().message(error)), std::string::npos) << line;
            EXPECT_EQ(StateOf(store), 2) << "the values stay in memory";
            if (!persist) {
                EXPECT_FALSE(folder.Exists("save.json.tmp"));
                if (calls[step] != "sync folder") {
                    // This includes the second rename: by then the old file has the backup's name,
                    // so the store has to move it back.
                    EXPECT_EQ(folder.Read("save.json"), oldSave) << "nothing changed on disk";
                }
            }

            // The folder sync comes after the new file is in place; any earlier failure must
            // leave the old save, whatever else fails after it.
            std::optional<int> reopened = StateOf(SaveStore(folder.Path().string()));
            if (calls[step] == "sync folder") {
                EXPECT_TRUE(reopened == 1 || reopened == 2);
            } else {
                // With persist, a failed second rename cannot be undone either; state 1 then loads
                // from the backup.
                EXPECT_EQ(reopened, 1);
            }

            fs.Heal();
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(StateOf(SaveStore(folder.Path().string())), 2);
        }
    }
}

TEST(SaveFaults, AFailureThatLastsIsLoggedOnceUntilASaveSucceeds) {
    TempFolder folder;
    FaultyFileSystem fs;
    LogCapture log;
    SaveStore store(folder.Path().string(), fs);
    SetState(store, 1);
    fs.FailCall(0, EROFS, /*persist=*/true);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("Could not save"), 1);

    fs.Heal();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Count("again after a failure"), 1);
    fs.FailCall(0, EROFS, /*persist=*/true);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // The capture spans the whole test: one line from the first three failures and one from these
    // two, because the successful save between them ended the first run of failures.
    EXPECT_EQ(log.Count("Could not save"), 2);
}

TEST(SaveFaults, ShortAndInterruptedWritesStillWriteTheWholeFile) {
    TempFolder folder;
    FaultyFileSystem fs;
    fs.maxWriteChunk = 3;
    fs.interruptEveryOtherWrite = true;
    SaveStore store(folder.Path().string(), fs);
    SetState(store, 7);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(StateOf(SaveStore(folder.Path().string())), 7);
    const size_t writes = std::count(fs.calls.begin(), fs.calls.end(), "write");
    // Interrupted calls are recorded too, hence the factor 2: a 300-byte file in chunks of 3 needs
    // 100 writes that succeed and about as many that are interrupted, so at least 200.
    EXPECT_GE(writes, 2 * (folder.Read("save.json").size() / 3));
}

TEST(SaveFaults, ADamagedFileThatCannotBeSetAsideNeverReplacesTheBackup) {
    TempFolder folder;
    {
        SaveStore store(folder.Path().string());
        SetState(store, 1);
        ASSERT_TRUE(store.Save());
        SetState(store, 2);
        ASSERT_TRUE(store.Save());
    }
    folder.Write("save.json", "damaged");
    const std::string backup = folder.Read("save.json.bak");

    FaultyFileSystem fs;
    fs.FailCall(3, EACCES);  // remove the .tmp, read main, read backup, then the rename aside
    LogCapture log;
    SaveStore store(folder.Path().string(), fs);
    // Four calls in all show that the fault hit the rename aside and that loading made no further
    // call after it failed.
    ASSERT_EQ(fs.calls.size(), 4u);
    EXPECT_EQ(fs.calls[3], "rename");
    EXPECT_EQ(StateOf(store), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("could not rename it"), std::string::npos) << log.Lines()[0];

    SetState(store, 3);
    ASSERT_TRUE(store.Save());
    // The damaged file still sat at save.json during this save. Moving it to the backup name, as a
    // normal save does, would have destroyed the only good copy.
    EXPECT_EQ(folder.Read("save.json.bak"), backup);
    EXPECT_EQ(StateOf(SaveStore(folder.Path().string())), 3);
}

}  // namespace
