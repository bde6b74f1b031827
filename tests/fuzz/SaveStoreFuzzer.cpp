// Fuzzes the save file as the game reads it at start-up: the store opens a data folder whose
// save (or backup) holds the fuzzed bytes, and whatever it makes of them must hold up:
//   - a damaged file is moved to its .corrupt name byte for byte, a valid one stays in place;
//   - a damaged save falls back to the backup, a damaged backup to defaults;
//   - a leftover temporary file is removed;
//   - whatever was loaded saves and loads again to the same values.
//
// Random bytes almost never carry the right CRC-32, so the mutator below re-seals most
// mutations with a correct checksum field; the JSON checks behind the checksum get fuzzed too.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "MemoryFileSystem.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "save/SaveFileFormat.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr std::string_view kChecksumOpen = ",\"crc32\":\"";
constexpr std::string_view kChecksumClose = "\"}\n";
const std::string kFolder = "data";
const std::string kMainPath =
    (std::filesystem::path(kFolder) / engine::SaveStore::kFileName).string();
const std::string kBackupPath = kMainPath + ".bak";
const std::string kTemporaryPath = kMainPath + ".tmp";

// The text a save file has before its checksum field, completed as the game writes it.
std::string Sealed(std::string_view body) {
    uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()),
                      static_cast<uInt>(body.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    return std::string(body).append(kChecksumOpen).append(hex).append(kChecksumClose);
}

// The bytes before the last checksum field; for bytes with none, the bytes without a final
// closing brace and line break, so the checksum field takes their place.
std::string_view BodyOf(std::string_view bytes) {
    size_t field = bytes.rfind(kChecksumOpen);
    if (field != std::string_view::npos)
        return bytes.substr(0, field);
    if (bytes.ends_with('\n'))
        bytes.remove_suffix(1);
    if (bytes.ends_with('}'))
        bytes.remove_suffix(1);
    return bytes;
}

[[noreturn]] void Fail(const char* scenario, const char* what) {
    std::fprintf(stderr, "save store fuzzer, %s: %s\n", scenario, what);
    std::abort();
}

void Check(bool condition, const char* scenario, const char* what) {
    if (!condition)
        Fail(scenario, what);
}

// A save the game could have written, the backup for the scenarios that need a good one.
engine::SaveContents GoodBackup() {
    engine::SaveContents contents;
    contents.generation = 41;
    contents.values = {{"LEVEL", 3}, {"SESSIONS", 12}, {"CURRENCY", std::string("1250")}};
    return contents;
}

// Whatever the store holds saves, and a store started on those files holds the same again.
void CheckSavesAndReloads(engine::SaveStore& store, fuzz::MemoryFileSystem& fs,
                          const char* scenario) {
    const engine::SaveValues loaded = store.Values();
    if (store.Generation() + 1 >= engine::save_file::kMaxGeneration) {
        Check(!store.Save(), scenario, "a save at the last generation was written");
        return;
    }
    Check(store.Save(), scenario, "saving what was loaded failed");
    engine::SaveStore reopened(kFolder, fs);
    Check(reopened.Values() == loaded, scenario, "the values changed through a save and load");
    Check(reopened.Generation() == store.Generation(), scenario,
          "the generation changed through a save and load");
}

// The file at `path` was the fuzzed input: it stayed in place if it loaded as a save, and
// was moved to its .corrupt name unchanged if not. Returns whether it was taken as valid.
bool InputKeptOrSetAside(const fuzz::MemoryFileSystem& fs, const std::string& path,
                         const std::string& input, const char* scenario) {
    std::optional<std::string> inPlace = fs.Find(path);
    std::optional<std::string> setAside = fs.Find(path + ".corrupt");
    Check(inPlace.has_value() != setAside.has_value(), scenario,
          "the input is neither kept nor set aside, or both");
    Check((inPlace ? *inPlace : *setAside) == input, scenario, "the input file's bytes changed");
    return inPlace.has_value();
}

// The input as the save, a good backup beside it.
void SaveWithGoodBackup(const std::string& input, const std::string& goodBackup) {
    const char* scenario = "input as the save, good backup";
    fuzz::MemoryFileSystem fs;
    fs.files = {{kMainPath, input}, {kBackupPath, goodBackup}};
    engine::SaveStore store(kFolder, fs);
    if (!InputKeptOrSetAside(fs, kMainPath, input, scenario)) {
        Check(store.Values() == GoodBackup().values, scenario, "the backup's values not loaded");
        Check(store.Generation() > GoodBackup().generation, scenario,
              "the generation did not move past the backup's and the damaged file's");
    }
    Check(fs.Find(kBackupPath) == goodBackup, scenario, "the backup was touched");
    CheckSavesAndReloads(store, fs, scenario);
}

// The input as the backup after a save interrupted between its two renames: no save, a
// leftover temporary file.
void BackupAfterInterruptedSave(const std::string& input, const std::string& goodBackup) {
    const char* scenario = "input as the backup, no save";
    fuzz::MemoryFileSystem fs;
    fs.files = {{kBackupPath, input}, {kTemporaryPath, goodBackup}};
    engine::SaveStore store(kFolder, fs);
    Check(!fs.Find(kTemporaryPath), scenario, "the leftover temporary file is still there");
    if (!InputKeptOrSetAside(fs, kBackupPath, input, scenario)) {
        Check(store.Values().empty() && store.Generation() > 0, scenario,
              "a damaged backup did not start from defaults past its generation");
    }
    CheckSavesAndReloads(store, fs, scenario);
}

// The input as both the save and its backup: a damaged one sets both aside.
void SaveAndBackupAlike(const std::string& input) {
    const char* scenario = "input as the save and the backup";
    fuzz::MemoryFileSystem fs;
    fs.files = {{kMainPath, input}, {kBackupPath, input}};
    engine::SaveStore store(kFolder, fs);
    if (!InputKeptOrSetAside(fs, kMainPath, input, scenario)) {
        InputKeptOrSetAside(fs, kBackupPath, input, scenario);
        Check(!fs.Find(kBackupPath), scenario,
              "the same bytes were damaged as the save, valid as the backup");
        Check(store.Values().empty() && store.Generation() > 0, scenario,
              "two damaged files did not start from defaults past their generations");
    }
    CheckSavesAndReloads(store, fs, scenario);
}

// The bytes of GoodBackup() as the store writes them.
std::string EncodedGoodBackup() {
    fuzz::MemoryFileSystem fs;
    engine::SaveStore store(kFolder, fs);
    Check(store.FilePath() == kMainPath, "set-up", "the save file is not where expected");
    for (const auto& [key, value] : GoodBackup().values) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            store.SetInt(key, *number);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    while (store.Generation() < GoodBackup().generation)
        store.Save();
    return *fs.Find(store.FilePath());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Damaged files are the point here: their log lines would only slow the run down.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string goodBackup = EncodedGoodBackup();
    const std::string input(reinterpret_cast<const char*>(data), size);
    SaveWithGoodBackup(input, goodBackup);
    BackupAfterInterruptedSave(input, goodBackup);
    SaveAndBackupAlike(input);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One mutation in eight keeps its checksum as it fell, so damaged checksums stay covered.
    if (seed % 8 == 0)
        return size;
    const std::string sealed =
        Sealed(BodyOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (sealed.size() > maxSize)
        return size;
    std::memcpy(data, sealed.data(), sealed.size());
    return sealed.size();
}
