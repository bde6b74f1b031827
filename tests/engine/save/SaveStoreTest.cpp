/*
 * Checks SaveStore against real files in a temporary folder: what a round trip keeps, how the
 * getters treat types, and what loading does with leftover, missing or damaged files. The usual
 * pattern is to save through one store, alter the files by hand, then open a second store on the
 * same folder and look at its values, its log lines and the files left behind. LogCapture is
 * created after the set-up where lines are counted, so only the load under test is seen. The last
 * test builds its files with Checksummed instead, to get past the checksum.
 */
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "ProgressState.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::SaveStore;
using save_tests::SetState;
using save_tests::StateOf;
using testing_support::TempFolder;

// Completes a hand-written file body (everything before the checksum field) with a correct
// checksum, so a test can reach the checks that come after it.
std::string Checksummed(const std::string& body) {
    // The inner call gives zlib's starting value. The sum covers the body alone, without the comma
    // and the field appended below.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                      static_cast<uInt>(body.size()));
    // Eight hex digits and the terminating zero. The %08lx format pads with zeros, so a sum of
    // 0x1a2b becomes 00001a2b and the field keeps its width.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    // The closing brace is added here, so the body must be an object left open, with no trailing
    // comma.
    return body + ",\"crc32\":\"" + hex + "\"}\n";
}

TEST(SaveStore, ValuesRoundTripThroughTheFileOnlyWhenSaved) {
    TempFolder folder;
    const std::string awkward =
        "quote \" backslash \\ line\nbreak tab\t nul-free \u00fc\u20ac\U0001F600";
    {
        SaveStore store(folder.Path().string());
        // A folder without a save starts at generation 0, and each successful save adds one, even
        // when no value changed: 1 after the first save, 2 after the unchanged one further down.
        EXPECT_EQ(store.Generation(), 0u);
        store.SetInt("LEVEL", std::numeric_limits<int32_t>::max());
        store.SetInt("CURRENCY", std::numeric_limits<int32_t>::min());
        store.SetInt("", 7);  // an empty key is still a key
        store.SetString("TIME", "");
        store.SetString("a.b \"c\"", awkward);
        ASSERT_TRUE(store.Save());
        store.SetInt("LEVEL", 1);  // not saved: a reopened store must not see it
    }
    SaveStore store(folder.Path().string());
    EXPECT_EQ(store.Generation(), 1u);
    EXPECT_EQ(store.GetInt("LEVEL"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("CURRENCY"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt(""), 7);
    EXPECT_TRUE(store.HasKey("TIME"));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(store.GetString("TIME", "NotSet"), "");
    EXPECT_EQ(store.GetString("a.b \"c\""), awkward);
    EXPECT_EQ(store.Values().size(), 5u);

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SaveStore(folder.Path().string()).Generation(), 2u);
    const std::string bytes = folder.Read("save.json");
    // The awkward value holds a line break of its own. The first one in the file being the last
    // byte shows that the value's was written as an escape.
    EXPECT_EQ(bytes.find('\n'), bytes.size() - 1) << "one line, ended by its only line break";
}

TEST(SaveStore, EachKeyHoldsOneTypeAndGettersOfTheOtherTypeGiveTheirDefault) {
    TempFolder folder;
    SaveStore store(folder.Path().string());
    EXPECT_FALSE(store.HasKey("K"));
    EXPECT_EQ(store.GetInt("K", -3), -3);
    EXPECT_EQ(store.GetString("K", "none"), "none");

    store.SetInt("K", 5);
    EXPECT_EQ(store.GetString("K", "none"), "none");
    // Setting the other type replaces the int instead of adding a second entry under the same key,
    // which is why the size below stays 1.
    store.SetString("K", "five");
    EXPECT_EQ(store.GetInt("K", -3), -3);
    EXPECT_EQ(store.GetString("K"), "five");
    EXPECT_EQ(store.Values().size(), 1u);

    store.DeleteKey("K");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("K"));
    EXPECT_TRUE(store.Values().empty());
}

TEST(SaveStore, RefusesTextThatIsNotUtf8) {
    TempFolder folder;
    LogCapture log;
    SaveStore store(folder.Path().string());
    store.SetString("TIME", "ok");
    store.SetString("TIME", "bad \xff byte");
    store.SetInt("\xc3", 1);  // a lead byte with nothing after it
    // A refused set changes nothing: the earlier value stays, and the bad key is not added. Both
    // refusals are logged, one for a value and one for a key.
    EXPECT_EQ(store.GetString("TIME"), "ok");
    EXPECT_EQ(store.Values().size(), 1u);
    EXPECT_EQ(log.Count("not UTF-8"), 2);
    EXPECT_TRUE(log.Contains("'TIME'"));
    // Refused text never entered the store, so it cannot make a later save fail.
    EXPECT_TRUE(store.Save());
}

TEST(SaveStore, DeleteAllRemovesTheFileItsBackupAndTemporaryFile) {
    TempFolder folder;
    SaveStore store(folder.Path().string());
    SetState(store, 1);
    ASSERT_TRUE(store.Save());
    // The second save is what creates the backup, by moving the first save's file to that name.
    ASSERT_TRUE(store.Save());
    folder.Write("save.json.tmp", "half a save");
    ASSERT_TRUE(folder.Exists("save.json") && folder.Exists("save.json.bak"));

    // No Save() follows: DeleteAll acts on the files at once as well as on the values in memory.
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Values().empty());
    for (const char* name : {"save.json", "save.json.bak", "save.json.tmp"}) {
        EXPECT_FALSE(folder.Exists(name)) << name;
    }
    EXPECT_TRUE(SaveStore(folder.Path().string()).Values().empty());
    EXPECT_TRUE(store.DeleteAll()) << "nothing left to delete is not a failure";

    // The same store object must remain usable after the deletion.
    SetState(store, 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(StateOf(SaveStore(folder.Path().string())), 2);
}

TEST(SaveStore, LeftoverTemporaryFileIsAnInterruptedSaveAndIsRemoved) {
    TempFolder folder;
    {
        SaveStore store(folder.Path().string());
        SetState(store, 1);
        ASSERT_TRUE(store.Save());
    }
    // The first 20 bytes of a real save, as a process killed while writing would leave them. The
    // complete save.json beside it must load as if nothing had happened.
    folder.Write("save.json.tmp", folder.Read("save.json").substr(0, 20));
    LogCapture log;
    SaveStore store(folder.Path().string());
    EXPECT_EQ(StateOf(store), 1);
    EXPECT_FALSE(folder.Exists("save.json.tmp"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(folder.File("save.json.tmp")), std::string::npos);
}

TEST(SaveStore, DamagedMainFileIsKeptAsideAndTheBackupLoads) {
    TempFolder folder;
    {
        SaveStore store(folder.Path().string());
        SetState(store, 1);
        ASSERT_TRUE(store.Save());
        SetState(store, 2);
        ASSERT_TRUE(store.Save());  // save.json holds 2, save.json.bak holds 1
    }
    std::string damaged = folder.Read("save.json");
    // Turns the first "t2" into "x2". The length and the JSON stay valid, so the checksum is what
    // has to notice it.
    damaged[damaged.find("t2")] = 'x';
    folder.Write("save.json", damaged);
    const std::string backup = folder.Read("save.json.bak");

    LogCapture log;
    SaveStore store(folder.Path().string());
    EXPECT_EQ(StateOf(store), 1);
    // The damaged bytes are kept unchanged under the new name, not deleted.
    EXPECT_EQ(folder.Read("save.json.corrupt"), damaged);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // One line has to tell the whole story: which file, what was wrong with it, where it went and
    // what was loaded in its place.
    for (const std::string& part :
         {folder.File("save.json"), std::string("checksum mismatch"),
          folder.File("save.json.corrupt"), "using the backup " + folder.File("save.json.bak")}) {
        EXPECT_NE(line.find(part), std::string::npos) << line << "\nlacks: " << part;
    }

    // The next save must not push the good backup out for a file that never loaded.
    SetState(store, 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(folder.Read("save.json.bak"), backup);
    EXPECT_EQ(StateOf(SaveStore(folder.Path().string())), 3);
}

TEST(SaveStore, MissingOrDamagedFilesOnBothSidesFallBackAsFarAsNeeded) {
    // An empty expected value means that the store starts with no values. The field damagedLines
    // counts the log lines that call a file damaged, and lines counts all of them: a missing main
    // file with a good backup gives one line, but none about damage.
    struct Case {
        const char* name;
        bool damageMain, removeMain, damageBackup;
        std::optional<int> expected;
        int damagedLines, lines;
    };
    const Case cases[] = {
        {"main missing (killed between the renames)", false, true, false, 1, 0, 1},
        {"main and backup damaged", true, false, true, std::nullopt, 2, 2},
        {"main missing, backup damaged", false, true, true, std::nullopt, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            SaveStore store(folder.Path().string());
            SetState(store, 1);
            ASSERT_TRUE(store.Save());
            SetState(store, 2);
            ASSERT_TRUE(store.Save());
        }
        if (c.damageMain)
            folder.Write("save.json", "{}");
        if (c.removeMain)
            std::filesystem::remove(folder.Path() / "save.json");
        // Dropping the first byte breaks the file while leaving the rest of it readable.
        if (c.damageBackup)
            folder.Write("save.json.bak", folder.Read("save.json.bak").substr(1));
        LogCapture log;
        SaveStore store(folder.Path().string());
        EXPECT_EQ(StateOf(store), c.expected);
        EXPECT_EQ(store.Values().empty(), !c.expected.has_value());
        EXPECT_EQ(log.Count("damaged"), c.damagedLines);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.lines);
        // A damaged backup is set aside under its own name, so it cannot overwrite a damaged main
        // file kept in save.json.corrupt.
        EXPECT_EQ(folder.Exists("save.json.bak.corrupt"), c.damageBackup);
    }
}

TEST(SaveStore, FilesWithACorrectChecksumAreStillCheckedFieldByField) {
    const std::string head = R"({"format":1,"generation":4,)";
    struct Case {
        std::string bytes;
        const char* problem;  // must appear in the log line
    };
    // Numbers sit just past their limits: 2147483648 is one above the largest int32_t,
    // 18446744073709551615 is the largest uint64_t, and the file of spaces is 1048577 bytes, one
    // over the limit. That file and the empty one carry no checksum, yet the log must name their
    // size or emptiness as the problem.
    const Case cases[] = {
        {Checksummed(R"({"format":2,"generation":4,"ints":{},"strings":{})"), "'format' is 2"},
        {Checksummed(R"({"generation":4,"ints":{},"strings":{})"), "'format'"},
        {Checksummed(head + R"("ints":{},"strings":{},"extra":0)"), "unexpected field 'extra'"},
        {Checksummed(R"({"format":1,"generation":-4,"ints":{},"strings":{})"), "'generation'"},
        // One more save would wrap round to generation 0 and reuse them all.
        {Checksummed(R"({"format":1,"generation":18446744073709551615,"ints":{},"strings":{})"),
         "'generation' is not below"},
        {Checksummed(head + R"("ints":{"LEVEL":2147483648},"strings":{})"), "'ints.LEVEL'"},
        {Checksummed(head + R"("ints":{"LEVEL":1.5},"strings":{})"), "'ints.LEVEL'"},
        {Checksummed(head + R"("ints":{},"strings":{"TIME":5})"), "'strings.TIME'"},
        {Checksummed(head + R"("ints":{"K":1},"strings":{"K":"1"})"), "key 'K' is both"},
        // A repeated key would let the last of its values win without a word.
        {Checksummed(head + R"("ints":{"LEVEL":1,"LEVEL":9},"strings":{})"),
         "key 'LEVEL' appears twice"},
        {Checksummed(R"({"format":1,"generation":4,"generation":5,"ints":{},"strings":{})"),
         "key 'generation' appears twice"},
        {Checksummed(head + R"("ints":[],"strings":{})"), "'ints'"},
        {Checksummed(head + R"("ints":{},"strings":{} junk)"), "not valid JSON"},
        {Checksummed(head + "\"ints\":{},\"strings\":{\"TIME\":\"\xff\"}"), "not valid JSON"},
        // The parser recurses once per level: a deep file must never reach it.
        {Checksummed(head + "\"ints\":{},\"strings\":{},\"x\":" + std::string(100000, '[') +
                     std::string(100000, ']')),
         "nested deeper than 8"},
        {std::string(1024 * 1024 + 1, ' '), "larger than 1048576 bytes"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // A new folder for each case, so there is no backup to fall back on and no file set aside
        // by an earlier case.
        TempFolder folder;
        folder.Write("save.json", c.bytes);
        LogCapture log;
        SaveStore store(folder.Path().string());
        EXPECT_TRUE(store.Values().empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.problem), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(folder.File("save.json")), std::string::npos);
        // Whatever the reason for the refusal, the file is kept aside, even an empty one.
        EXPECT_TRUE(folder.Exists("save.json.corrupt"));
    }
}

}  // namespace
