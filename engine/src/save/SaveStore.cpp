/*
 * Holds the save values in memory and writes them out as one complete file. Construction loads
 * what SaveFileSet finds on disk; after that the getters and setters work on the map alone, and
 * only Save and DeleteAll touch the files. Save raises the generation, encodes everything and
 * hands the bytes to SaveFileSet::Replace. No lock is taken here, so calls from several threads
 * need ordering by the caller.
 */
#include "engine/save/SaveStore.h"

#include <algorithm>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/save/PosixFileSystem.h"
#include "save/SaveFileFormat.h"

namespace engine {

SaveStore::SaveStore(std::string dataFolder)
    : SaveStore(std::move(dataFolder), std::make_unique<PosixFileSystem>()) {}

// The file system is borrowed and used again by later saves, so it must outlive the store.
SaveStore::SaveStore(std::string dataFolder, FileSystem& fileSystem)
    : _files(fileSystem, std::move(dataFolder), kFileName) {
    Load();
}

// The `_files` initialiser dereferences `_ownedFileSystem`, so that member has to be declared, and
// thereby initialised, before `_files`.
SaveStore::SaveStore(std::string dataFolder, std::unique_ptr<FileSystem> owned)
    : _ownedFileSystem(std::move(owned)),
      _files(*_ownedFileSystem, std::move(dataFolder), kFileName) {
    Load();
}

// Destruction does not save: values changed since the last successful Save are lost.
SaveStore::~SaveStore() = default;

void SaveStore::Load() {
    if (std::optional<SaveContents> loaded = _files.Load())
        _contents = std::move(*loaded);
    // The floor lies above the loaded generation when another file's generation is unknown.
    // Loading generation 7 beside a damaged file gives 7 + 4294967296 = 4294967303, so the next
    // save still counts as newer.
    _contents.generation = std::max(_contents.generation, _files.GenerationFloor());
}

const SaveValue* SaveStore::Find(std::string_view key) const {
    auto it = _contents.values.find(key);
    return it == _contents.values.end() ? nullptr : &it->second;
}

bool SaveStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// A key that holds a string gives the default, just like a missing key; nothing is converted.
int32_t SaveStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const SaveValue* value = Find(key);
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const SaveValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

// Changes memory only. The key is checked here for both setters, while SetString checks its value
// before calling. An existing value is replaced whatever its type, so SetInt can turn a string key
// into an integer one.
void SaveStore::Set(std::string_view key, SaveValue value) {
    if (!save_file::IsStorableText(key)) {
        Log::Error("Save store ", FilePath(), ": a key is not UTF-8 text; its value is not stored");
        return;
    }
    auto it = _contents.values.find(key);
    if (it == _contents.values.end()) {
        _contents.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void SaveStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    if (!save_file::IsStorableText(value)) {
        Log::Error("Save store ", FilePath(), ": the value for key '", key,
                   "' is not UTF-8 text; the old value is kept");
        return;
    }
    Set(key, std::string(value));
}

void SaveStore::DeleteKey(std::string_view key) {
    auto it = _contents.values.find(key);
    if (it != _contents.values.end())
        _contents.values.erase(it);
}

// The values are gone from memory even when deleting the files fails. The generation is kept, so a
// later save still outnumbers any file left behind.
bool SaveStore::DeleteAll() {
    _contents.values.clear();
    if (std::optional<FileFailure> failure = _files.RemoveAll()) {
        Log::Error("Could not delete the save files of ", FilePath(), ": ", failure->Describe());
        return false;
    }
    return true;
}

bool SaveStore::Save() {
    // Every attempt takes a new generation, so no two different files ever share one (a
    // failed folder sync can leave the attempt's file in place).
    std::optional<FileFailure> failure;
    // The highest generation written is kMaxGeneration - 1, which is also the highest one that
    // Decode accepts.
    if (_contents.generation + 1 >= save_file::kMaxGeneration) {
        // Only a crafted file gets here; wrapping round would reuse every generation.
        failure =
            FileFailure{"save", FilePath(), EOVERFLOW,
                        "no generation is left after " + std::to_string(_contents.generation)};
    } else {
        ++_contents.generation;
        const std::string bytes = save_file::Encode(_contents);
        if (bytes.size() > save_file::kMaxFileBytes) {
            // The next start would refuse the file and roll back to the backup: never write it.
            failure = FileFailure{
                "save", FilePath(), EFBIG,
                "the save would take " + std::to_string(bytes.size()) + " bytes, more than the " +
                    std::to_string(save_file::kMaxFileBytes) + " a save file may hold"};
        } else {
            failure = _files.Replace(bytes);
        }
    }
    if (failure) {
        // Only the first of a run of failures is logged, but each one returns false. The next
        // success logs once and arms the report again.
        if (!_failureReported) {
            Log::Error("Could not save ", FilePath(), ": ", failure->Describe(),
                       "; the previous save is kept and the values stay in memory");
            _failureReported = true;
        }
        return false;
    }
    if (_failureReported) {
        Log::Info("Saved ", FilePath(), " again after a failure");
        _failureReported = false;
    }
    return true;
}

}  // namespace engine
