// A save file that is there but cannot be read (a permission or I/O error, a pipe or a folder
// in its place) may hold good progress: it is never written over, and no later save takes its
// generation.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "FaultyFileSystem.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::SaveStore;
using save_tests::FaultyFileSystem;
using testing_support::TempFolder;

// Two saves: LEVEL 1 as the backup (generation 1), LEVEL 2 as the save (generation 2).
void WriteTwoSaves(const TempFolder& folder) {
    SaveStore store(folder.Path().string());
    store.SetInt("LEVEL", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("LEVEL", 2);
    ASSERT_TRUE(store.Save());
}

// The calls a store makes as it starts: delete the leftover temporary file, read the save,
// read the backup; then, for an unreadable file, look for a free name and rename it there.
constexpr size_t kReadSave = 1;
constexpr size_t kRenameUnreadableSave = 4;

TEST(SaveUnreadable, AnUnreadableSaveIsKeptAsideAndTheNextSaveGoesPastItsGeneration) {
    enum class How { ReadError, Pipe, Folder };
    for (How how : {How::ReadError, How::Pipe, How::Folder}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempFolder folder;
        WriteTwoSaves(folder);
        const std::string newest = folder.Read("save.json");
        FaultyFileSystem fs;
        if (how == How::ReadError) {
            fs.FailCall(kReadSave, EIO);
        } else {
            std::filesystem::remove(folder.File("save.json"));
            if (how == How::Pipe)
                ASSERT_EQ(::mkfifo(folder.File("save.json").c_str(), 0600), 0);
            else
                std::filesystem::create_directory(folder.File("save.json"));
        }
        LogCapture log;
        SaveStore store(folder.Path().string(), fs);  // a pipe must not stall the start
        EXPECT_EQ(store.GetInt("LEVEL"), 1) << "the backup is used";
        EXPECT_EQ(log.Count("kept as " + folder.File("save.json.unreadable")), 1);
        EXPECT_TRUE(folder.Exists("save.json.unreadable"));
        if (how == How::ReadError) {
            EXPECT_EQ(folder.Read("save.json.unreadable"), newest) << "kept byte for byte";
        }

        store.SetInt("LEVEL", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_GT(store.Generation(), 2u) << "generation 2 is the unreadable file's";
        SaveStore again(folder.Path().string());
        EXPECT_EQ(again.GetInt("LEVEL"), 3);
        EXPECT_TRUE(folder.Exists("save.json.unreadable"));
    }
}

TEST(SaveUnreadable, AnUnreadableSaveThatCannotBeMovedBlocksEverySaveAndSaysSo) {
    TempFolder folder;
    WriteTwoSaves(folder);
    std::filesystem::remove(folder.File("save.json"));
    ASSERT_EQ(::mkfifo(folder.File("save.json").c_str(), 0600), 0);
    FaultyFileSystem fs;
    fs.FailCall(kRenameUnreadableSave, EACCES);
    LogCapture log;
    SaveStore store(folder.Path().string(), fs);
    EXPECT_EQ(log.Count("no save is written to this folder"), 1);
    store.SetInt("LEVEL", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("saving would write over it"), 1);
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("save.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the unreadable file is still in place";
    EXPECT_EQ(SaveStore(folder.Path().string()).GetInt("LEVEL"), 1) << "the backup is intact";
}

TEST(SaveUnreadable, BothUnreadableStartFromDefaultsAndWriteOverNeither) {
    TempFolder folder;
    WriteTwoSaves(folder);
    const std::string newest = folder.Read("save.json");
    const std::string older = folder.Read("save.json.bak");
    FaultyFileSystem fs;
    // Every call from the first read fails: not even a free name to move them to is found.
    fs.FailCall(kReadSave, EIO, /*persist=*/true);
    {
        SaveStore store(folder.Path().string(), fs);
        EXPECT_TRUE(store.Values().empty());
        store.SetInt("LEVEL", 0);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(folder.Read("save.json"), newest);
    EXPECT_EQ(folder.Read("save.json.bak"), older);
    fs.Heal();
    EXPECT_EQ(SaveStore(folder.Path().string(), fs).GetInt("LEVEL"), 2) << "readable again";
}

TEST(SaveUnreadable, ASaveTooLargeToLoadAgainIsRefusedAndTheOldOneKept) {
    TempFolder folder;
    WriteTwoSaves(folder);
    const std::string before = folder.Read("save.json");
    SaveStore store(folder.Path().string());
    store.SetString("NOTES", std::string(1024 * 1024, 'x'));
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count("a save file may hold"), 1);
    EXPECT_EQ(folder.Read("save.json"), before);
    EXPECT_EQ(SaveStore(folder.Path().string()).GetInt("LEVEL"), 2);
}

}  // namespace
