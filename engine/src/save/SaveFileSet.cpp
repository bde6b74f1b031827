#include "engine/save/SaveFileSet.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "save/SaveFileFormat.h"

namespace engine {

std::string FileFailure::Describe() const {
    return operation + " " + path + ": " + std::generic_category().message(error);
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
        return {Status::Unreadable, std::nullopt, std::generic_category().message(error)};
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

std::optional<SaveContents> SaveFileSet::Load() {
    using Status = ReadResult::Status;
    if (_fs.Unlink(_temporaryPath) == 0) {
        Log::Info("Removed ", _temporaryPath, ": a save was interrupted before it completed");
    }
    ReadResult main = Read(_mainPath);
    _mainIsGood = main.status == Status::Valid;
    if (_mainIsGood)
        return std::move(main.contents);

    ReadResult backup = Read(_backupPath);
    std::string outcome = backup.status == Status::Valid ? "using the backup " + _backupPath
                                                         : std::string("starting from defaults");
    switch (main.status) {
        case Status::Missing:
            if (backup.status == Status::Valid) {
                Log::Warning("Save file ", _mainPath, " is missing (a save was interrupted); ",
                             outcome);
            }
            break;
        case Status::Damaged:
            Log::Error("Save file ", _mainPath, " is damaged (", main.problem, "); ",
                       SetAside(_mainPath), "; ", outcome);
            break;
        case Status::Unreadable:
            Log::Error("Could not read save file ", _mainPath, " (", main.problem, "); ", outcome);
            break;
        case Status::Valid:
            break;
    }
    if (backup.status == Status::Damaged) {
        Log::Error("Backup save file ", _backupPath, " is damaged (", backup.problem, "); ",
                   SetAside(_backupPath), "; ", outcome);
    } else if (backup.status == Status::Unreadable) {
        Log::Error("Could not read backup save file ", _backupPath, " (", backup.problem, "); ",
                   outcome);
    }
    return std::move(backup.contents);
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
    if (auto failure = WriteTemporary(bytes))
        return FailAndDiscardTemporary(std::move(*failure));

    bool movedOldAside = false;
    if (_mainIsGood) {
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
    if (int error = _fs.SyncFolder(_folder))
        return FileFailure{"sync folder", _folder, error};
    return std::nullopt;
}

}  // namespace engine
