#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/save/FileSystem.h"
#include "engine/save/SaveContents.h"

namespace engine {

// The step of a file sequence that failed, for the one log line that reports it.
struct FileFailure {
    std::string operation;  // "write", "rename", ...
    std::string path;       // the file the call was about (for a rename: "from -> to")
    int error = 0;          // errno value
    std::string reason{};   // when set, says what is wrong in place of the errno text

    std::string Describe() const;  // "rename a -> b: No space left on device"
};

// The save file and its companions in the data folder:
//   NAME          the current save
//   NAME.bak      the save before it
//   NAME.tmp      a save being written (a leftover one is an interrupted save)
//   NAME.corrupt  the latest damaged file, kept for a bug report (NAME.bak.corrupt likewise)
//   NAME.unreadable  a file that is there but could not be read (a permission or I/O error,
//                 a pipe or a folder in its place): it may hold good progress, so it is never
//                 written over; further ones take NAME.unreadable.2, .3, ...
//
// Replace() keeps a valid old or new save under NAME or NAME.bak at every instant: the new
// bytes are written and synced under NAME.tmp, the old save is renamed to NAME.bak, NAME.tmp
// is renamed to NAME, then the folder is synced. Renames only, no hard links: apps on the
// phone may not create them. A process killed at any point leaves the old save (under NAME,
// or under NAME.bak between the two renames) or the new one.
class SaveFileSet {
public:
    SaveFileSet(FileSystem& fileSystem, std::string folder, std::string_view fileName);

    // Removes a leftover NAME.tmp, then returns NAME if valid, else NAME.bak if valid, else
    // nothing. Each damaged file is renamed to its .corrupt name, each unreadable one to a free
    // .unreadable name, with one log line that names it, says what is wrong and which save is
    // used instead. A read error never leads to writing over what could not be read: an
    // unreadable NAME that cannot be moved aside makes every Replace fail (saying why) until
    // RemoveAll; an unreadable NAME.bak that stays is never replaced (Replace then writes over
    // NAME alone, which is still one atomic step).
    std::optional<SaveContents> Load();

    // The generation the next save must go above: that of the newest file read, and far past
    // it when a damaged or unreadable file was found (its generation is unknown), so that no
    // two different files ever share one.
    uint64_t GenerationFloor() const { return _generationFloor; }

    // Writes `bytes` as the new save. On failure nothing under NAME changes (a rename that
    // already moved the old save aside is undone), the temporary file is removed, and the
    // failing step is returned. A failure of the last step (the folder sync) leaves the new
    // save in place, but not known to be on the storage device.
    std::optional<FileFailure> Replace(std::string_view bytes);

    // Deletes NAME, NAME.bak and NAME.tmp (absent ones are fine) and syncs the folder.
    std::optional<FileFailure> RemoveAll();

    const std::string& MainPath() const { return _mainPath; }
    const std::string& BackupPath() const { return _backupPath; }
    const std::string& TemporaryPath() const { return _temporaryPath; }

private:
    struct ReadResult;
    ReadResult Read(const std::string& path);
    std::string SetAside(const std::string& path);
    bool KeepUnreadable(const std::string& path, std::string& note);
    std::optional<FileFailure> WriteTemporary(std::string_view bytes);
    std::optional<FileFailure> FailAndDiscardTemporary(FileFailure failure);

    FileSystem& _fs;
    std::string _folder;
    std::string _mainPath;
    std::string _backupPath;
    std::string _temporaryPath;
    // NAME is a save that loaded or was written here: only then does Replace move it to
    // NAME.bak (a damaged NAME that could not be set aside must never replace a good backup).
    bool _mainIsGood = false;
    // An unreadable NAME.bak could not be moved aside: NAME is never renamed over it.
    bool _keepBackup = false;
    // Why saves are refused (an unreadable NAME in place); empty when they are not.
    std::string _refusal;
    uint64_t _generationFloor = 0;
};

}  // namespace engine
