#include "engine/save/SaveFileSet.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "save/SaveFileFormat.h"

namespace engine {

namespace {

// How far the generation skips past the files that were read when another file's generation
// is unknown: more save attempts than any one file sees between two starts of the game.
constexpr uint64_t kUnknownGenerationGap = uint64_t{1} << 32;
// Unreadable files kept side by side before the store stops moving more of them aside.
constexpr int kMaxUnreadableKept = 16;

std::string ErrorText(int error) {
    // The file calls answer EINVAL for a path that is not a regular file.
    return error == EINVAL ? "not a regular file" : std::generic_category().message(error);
}

}  // namespace

std::string FileFailure::Describe() const {
    return operation + " " + path + ": " + (reason.empty() ? ErrorText(error) : reason);
}

struct SaveFileSet::ReadResult {
    enum class Status { Missing, Valid, Damaged, Unreadable };
    Status status = Status::Missing;
    std::optional<SaveContents> contents;
    std::string problem;  // what is wrong, for Damaged and Unreadable
};

SaveFileSet::SaveFileSet(FileSystem& fileSystem, std::string folder, std::string_view fileName)
    : _fs(fileSystem), _folder(folder.empty() ? "." : std::move(folder)) {
    _mainPath = (std::filesystem::path(_folder) / fileName).string();
    _backupPath = _mainPath + ".bak";
    _temporaryPath = _mainPath + ".tmp";
}

SaveFileSet::ReadResult SaveFileSet::Read(const std::string& path) {
    using Status = ReadResult::Status;
    std::string bytes;
    // One byte over the cap, so an oversized file is seen as such rather than as truncated.
    int error = _fs.ReadFile(path, save_file::kMaxFileBytes + 1, bytes);
    if (error == ENOENT)
        return {};
    if (error != 0)
        return {Status::Unreadable, std::nullopt, ErrorText(error)};
    save_file::Decoded decoded = save_file::Decode(bytes);
    if (!decoded.contents)
        return {Status::Damaged, std::nullopt, std::move(decoded.error)};
    return {Status::Valid, std::move(decoded.contents), {}};
}

std::string SaveFileSet::SetAside(const std::string& path) {
    std::string corruptPath = path + ".corrupt";
    if (int error = _fs.Rename(path, corruptPath)) {
        return "could not rename it to " + corruptPath + ": " +
               std::generic_category().message(error);
    }
    return "kept as " + corruptPath;
}

bool SaveFileSet::KeepUnreadable(const std::string& path, std::string& note) {
    for (int n = 1; n <= kMaxUnreadableKept; ++n) {
        const std::string kept = path + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
        std::string nothing;
        if (_fs.ReadFile(kept, 0, nothing) != ENOENT)
            continue;  // taken, even by a file that cannot be read either
        if (int error = _fs.Rename(path, kept)) {
            note = "could not rename it to " + kept + ": " + ErrorText(error);
            return false;
        }
        note = "kept as " + kept;
        return true;
    }
    note = "no free name to keep it under (" + path + ".unreadable.N)";
    return false;
}

std::optional<SaveContents> SaveFileSet::Load() {
    using Status = ReadResult::Status;
    _mainIsGood = false;
    _keepBackup = false;
    _refusal.clear();
    if (_fs.Unlink(_temporaryPath) == 0) {
        Log::Info("Removed ", _temporaryPath, ": a save was interrupted before it completed");
    }
    ReadResult main = Read(_mainPath);
    ReadResult backup = Read(_backupPath);
    uint64_t newest = 0;
    for (const ReadResult* read : {&main, &backup}) {
        if (read->contents)
            newest = std::max(newest, read->contents->generation);
    }
    bool generationUnknown = false;
    _mainIsGood = main.status == Status::Valid;

    std::string outcome = _mainIsGood                      ? "using " + _mainPath
                          : backup.status == Status::Valid ? "using the backup " + _backupPath
                                                           : std::string("starting from defaults");
    switch (main.status) {
        case Status::Missing:
            if (backup.status == Status::Valid) {
                Log::Warning("Save file ", _mainPath, " is missing (a save was interrupted); ",
                             outcome);
            }
            break;
        case Status::Damaged:
            generationUnknown = true;
            Log::Error("Save file ", _mainPath, " is damaged (", main.problem, "); ",
                       SetAside(_mainPath), "; ", outcome);
            break;
        case Status::Unreadable: {
            generationUnknown = true;
            std::string note;
            if (!KeepUnreadable(_mainPath, note)) {
                _refusal = "it could not be read at start-up (" + main.problem +
                           ") and stays in place; saving would write over it";
            }
            Log::Error("Could not read save file ", _mainPath, " (", main.problem, "); ", note,
                       "; ", outcome,
                       _refusal.empty() ? ""
                                        : "; no save is written to this folder until it "
                                          "can be read or is moved away");
            break;
        }
        case Status::Valid:
            break;
    }
    // A damaged backup beside a good save is simply replaced by the next save.
    if (backup.status == Status::Damaged && !_mainIsGood) {
        generationUnknown = true;
        Log::Error("Backup save file ", _backupPath, " is damaged (", backup.problem, "); ",
                   SetAside(_backupPath), "; ", outcome);
    } else if (backup.status == Status::Unreadable) {
        generationUnknown = true;
        std::string note;
        _keepBackup = !KeepUnreadable(_backupPath, note);
        Log::Error("Could not read backup save file ", _backupPath, " (", backup.problem, "); ",
                   note, "; ", outcome,
                   _keepBackup ? "; saves no longer keep a backup so as not to write over it" : "");
    }
    _generationFloor = newest + (generationUnknown ? kUnknownGenerationGap : 0);
    return _mainIsGood ? std::move(main.contents) : std::move(backup.contents);
}

std::optional<FileFailure> SaveFileSet::WriteTemporary(std::string_view bytes) {
    FileSystem::Handle file = -1;
    if (int error = _fs.OpenForWrite(_temporaryPath, file)) {
        return FileFailure{"open", _temporaryPath, error};
    }
    size_t done = 0;
    while (done < bytes.size()) {
        size_t written = 0;
        int error = _fs.Write(file, bytes.data() + done, bytes.size() - done, written);
        if (error == EINTR)
            continue;
        // A call that reports success but moves nothing would spin forever: take it as the
        // device refusing more bytes.
        if (error == 0 && (written == 0 || written > bytes.size() - done))
            error = EIO;
        if (error != 0) {
            _fs.Close(file);
            return FileFailure{"write", _temporaryPath, error};
        }
        done += written;
    }
    if (int error = _fs.Sync(file)) {
        _fs.Close(file);
        return FileFailure{"sync", _temporaryPath, error};
    }
    if (int error = _fs.Close(file))
        return FileFailure{"close", _temporaryPath, error};
    return std::nullopt;
}

std::optional<FileFailure> SaveFileSet::FailAndDiscardTemporary(FileFailure failure) {
    _fs.Unlink(_temporaryPath);
    return failure;
}

std::optional<FileFailure> SaveFileSet::Replace(std::string_view bytes) {
    if (!_refusal.empty())
        return FileFailure{"save", _mainPath, EACCES, _refusal};
    if (auto failure = WriteTemporary(bytes))
        return FailAndDiscardTemporary(std::move(*failure));

    bool movedOldAside = false;
    if (_mainIsGood && !_keepBackup) {
        int error = _fs.Rename(_mainPath, _backupPath);
        if (error == 0) {
            movedOldAside = true;
        } else if (error != ENOENT) {  // gone since it was read: nothing to keep
            return FailAndDiscardTemporary({"rename", _mainPath + " -> " + _backupPath, error});
        }
    }
    if (int error = _fs.Rename(_temporaryPath, _mainPath)) {
        // Put the old save back under its own name; should that fail too, it stays valid
        // as the backup and the next load takes it from there.
        if (movedOldAside && _fs.Rename(_backupPath, _mainPath) != 0)
            _mainIsGood = false;
        return FailAndDiscardTemporary({"rename", _temporaryPath + " -> " + _mainPath, error});
    }
    _mainIsGood = true;
    if (int error = _fs.SyncFolder(_folder))
        return FileFailure{"sync folder", _folder, error};
    return std::nullopt;
}

std::optional<FileFailure> SaveFileSet::RemoveAll() {
    _mainIsGood = false;
    std::optional<FileFailure> firstFailure;
    for (const std::string* path : {&_mainPath, &_backupPath, &_temporaryPath}) {
        int error = _fs.Unlink(*path);
        if (error != 0 && error != ENOENT && !firstFailure) {
            firstFailure = FileFailure{"delete", *path, error};
        }
    }
    if (firstFailure)
        return firstFailure;
    // Erasing was asked for: what could not be read is gone with the rest.
    _refusal.clear();
    _keepBackup = false;
    if (int error = _fs.SyncFolder(_folder))
        return FileFailure{"sync folder", _folder, error};
    return std::nullopt;
}

}  // namespace engine
