#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/save/FileSystem.h"
#include "engine/save/SaveContents.h"
#include "engine/save/SaveFileSet.h"

namespace engine {

// The game's progress as keyed values (32-bit ints and strings), kept in memory and written
// to `save.json` in the data folder by Save():
//
//   SaveStore store(app.DataFolder());   // loads the last good save, or starts empty
//   if (!store.HasKey("LEVEL")) store.SetInt("LEVEL", 0);
//   store.SetString("TIME", "NotSet");
//   store.Save();                         // every key at once, or none of them
//
// Setters change memory only; Save writes the whole store in one atomic step, so a crash can
// never leave a mix of old and new keys on disk (see SaveFileSet for the file sequence and
// SaveFileFormat for the checksum). Each key holds one type: setting an int replaces a string
// under the same key and the other way round; a getter of the other type returns its default.
//
// A failing save (full disk, read-only folder, any failing call, values too large for a file
// the next start would accept, a save file that could not be read and stays in place) returns
// false, keeps the values in memory and the old file on disk, and logs one error line;
// further failures stay quiet until a save succeeds again. Single-threaded, like the rest of
// the runtime.
class SaveStore {
public:
    static constexpr std::string_view kFileName = "save.json";

    // Loads from `dataFolder` through the POSIX file calls.
    explicit SaveStore(std::string dataFolder);
    // Loads through `fileSystem`, which must outlive the store (tests fail its calls).
    SaveStore(std::string dataFolder, FileSystem& fileSystem);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Keys and strings must be UTF-8 (the file is JSON); other text is refused with an error
    // line and the store keeps its old value.
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Deletes the save file, its backup and its temporary file, and empties the store.
    // Returns false (with an error line) when a file could not be deleted.
    bool DeleteAll();

    // Writes every value to disk in one atomic step; false when the save failed.
    bool Save();

    // The generation of the last save loaded or attempted (0 for a fresh store).
    uint64_t Generation() const { return _contents.generation; }
    const SaveValues& Values() const { return _contents.values; }
    const std::string& FilePath() const { return _files.MainPath(); }

private:
    SaveStore(std::string dataFolder, std::unique_ptr<FileSystem> owned);
    void Load();
    const SaveValue* Find(std::string_view key) const;
    void Set(std::string_view key, SaveValue value);

    std::unique_ptr<FileSystem> _ownedFileSystem;
    SaveFileSet _files;
    SaveContents _contents;
    bool _failureReported = false;
};

}  // namespace engine
