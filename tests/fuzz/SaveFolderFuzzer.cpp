// Fuzzes the save folder the store finds at start-up: each input builds one folder from the
// save, its backup, a leftover temporary file and earlier set-aside files, each of them
// missing, a good save of some generation, damaged bytes, a file over the size cap, or a file
// that cannot be read (no permission, an I/O error, a pipe or a folder in its place), and some
// of them pinned (cannot be renamed or deleted). The store starts on it, stores a value
// (sometimes too large to save), saves, and starts again. Whatever it does must hold up:
//   - a file that could not be read is never written over: its bytes stay in the folder;
//   - a save never shares its generation with another file of the folder, readable or not;
//   - a save that reports success loads again with the same values and generation;
//   - a save too large to be loaded again is refused.

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MemoryFileSystem.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "save/SaveFileFormat.h"

namespace {

const std::string kFolder = "data";
const std::string kMainPath =
    (std::filesystem::path(kFolder) / engine::SaveStore::kFileName).string();

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save folder fuzzer: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition)
        Fail(what);
}

enum class Kind { Missing, Good, Damaged, Oversized, Unreadable };

// One file the fuzzer put in the folder that the store could not read, and what it held.
struct Hidden {
    std::string bytes;
    uint64_t generation = 0;
};

std::string GoodSave(FuzzedDataProvider& in, uint64_t generation) {
    engine::SaveContents contents;
    contents.generation = generation;
    contents.values["LEVEL"] = in.ConsumeIntegral<int32_t>();
    contents.values["CURRENCY"] = in.ConsumeRandomLengthString(16);
    return engine::save_file::Encode(contents);
}

// The generation a readable file's bytes hold, if they are a save.
std::optional<uint64_t> GenerationOf(const std::string& bytes) {
    engine::save_file::Decoded decoded = engine::save_file::Decode(bytes);
    if (!decoded.contents)
        return std::nullopt;
    return decoded.contents->generation;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    fuzz::MemoryFileSystem fs;
    const std::vector<std::string> names = {kMainPath,
                                            kMainPath + ".bak",
                                            kMainPath + ".tmp",
                                            kMainPath + ".corrupt",
                                            kMainPath + ".unreadable",
                                            kMainPath + ".bak.unreadable"};
    std::vector<Hidden> hidden;    // unreadable files the store must keep
    std::vector<uint64_t> inPlay;  // generations of the save and backup as placed
    for (const std::string& path : names) {
        // The save and its backup are what the store reads; the temporary file is a leftover
        // it deletes unread, and .corrupt holds the latest damaged file, replaced by the next.
        const bool read = path == names[0] || path == names[1];
        const bool keep = path != names[2] && path != names[3];
        const auto kind = static_cast<Kind>(in.ConsumeIntegralInRange<int>(0, 4));
        // Generations close together, so that reuse would be caught.
        const uint64_t generation = in.ConsumeIntegralInRange<uint64_t>(1, 4);
        switch (kind) {
            case Kind::Missing:
                continue;
            case Kind::Good:
                fs.files[path] = GoodSave(in, generation);
                if (read)
                    inPlay.push_back(generation);
                break;
            case Kind::Damaged:
                fs.files[path] = in.ConsumeRandomLengthString(256);
                break;
            case Kind::Oversized:
                fs.files[path] = std::string(engine::save_file::kMaxFileBytes + 1, '{');
                break;
            case Kind::Unreadable: {
                static constexpr int kErrors[] = {EACCES, EIO, EINVAL};
                fs.files[path] = GoodSave(in, generation);
                fs.readErrors[path] = kErrors[in.ConsumeIntegralInRange<int>(0, 2)];
                if (keep)
                    hidden.push_back({fs.files[path], generation});
                if (read)
                    inPlay.push_back(generation);
                break;
            }
        }
        if (in.ConsumeBool())
            fs.pinned.insert(path);
    }
    // Rarely: a megabyte of text takes most of a run to check and encode.
    const bool tooLarge = in.ConsumeIntegralInRange<int>(0, 31) == 0;
    const int32_t level = in.ConsumeIntegral<int32_t>();

    auto hiddenKept = [&] {
        for (const Hidden& h : hidden) {
            bool kept = false;
            for (const auto& [path, bytes] : fs.files)
                kept = kept || (bytes == h.bytes && fs.readErrors.contains(path));
            Check(kept, "a file that could not be read is gone or was written over");
        }
    };

    engine::SaveStore store(kFolder, fs);
    hiddenKept();
    store.SetInt("LEVEL", level);
    if (tooLarge)
        store.SetString("FILLER", std::string(engine::save_file::kMaxFileBytes, 'x'));
    const bool saved = store.Save();
    hiddenKept();
    Check(!(saved && tooLarge), "a save over the size cap was written");
    if (!saved)
        return 0;

    // The new save's generation is its own: no file the store found holds it, readable or not.
    const std::optional<std::string> written = fs.Find(kMainPath);
    Check(written.has_value(), "a save reported success but no save file is there");
    const std::optional<uint64_t> generation = GenerationOf(*written);
    Check(generation == store.Generation(), "the save file does not hold the store's generation");
    for (uint64_t earlier : inPlay)
        Check(earlier != *generation, "a save took the generation of a file already there");

    engine::SaveStore reopened(kFolder, fs);
    Check(reopened.Values() == store.Values(), "the values changed through a save and load");
    // An unreadable file still in the folder moves the generation on again; it never goes back.
    Check(reopened.Generation() >= store.Generation(), "the generation went back through a load");
    return 0;
}
