// bricktrack-save-loop FOLDER: the game's save path in a loop, for the kill test.
//
// Opens the save store in FOLDER as the game does at start, reports what it loaded, then
// writes progress 1, 2, 3, ... under the game's keys with the game's encodings, saving after
// each one and acknowledging every save that completed. It runs until it is killed. Lines on
// standard output (the kill test reads them through a pipe):
//
//   loaded progress=7 generation=8 damaged=0 backup=0 interrupted=1
//   ack 8
//   ack 9
//
// progress is "none" for an empty folder and "mixed" when the file holds keys of different
// saves (which the store must never let happen); damaged, backup and interrupted count the
// store's load reports of a damaged file, of loading the backup and of an interrupted save.
// A save that fails prints "failed" and ends the program with status 1.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "game/session/Constants.h"
#include "game/session/SaveCodec.h"

namespace {

using game::Constants;
using game::SaveCodec;

// 2026-01-01 00:00:00 UTC: progress n was saved n seconds after it.
constexpr int64_t kFirstSaveTicks =
    SaveCodec::kUnixEpochTicks + int64_t{1'767'225'600} * SaveCodec::kTicksPerSecond;

// The keys the game's SaveData writes, all derived from one number, so a file that mixed two
// saves shows at once.
void SetProgress(engine::SaveStore& store, int32_t n) {
    store.SetString(Constants::Currency, SaveCodec::FormatCurrency(n + 0.5));
    store.SetInt(Constants::Sessions, n);
    store.SetInt(Constants::Level, n);
    store.SetInt(Constants::VibrationON, n % 2);
    store.SetInt(Constants::SoundON, (n / 2) % 2);
    store.SetInt(Constants::MusicON, (n / 4) % 2);
    store.SetString(Constants::Time,
                    SaveCodec::FormatTime(kFirstSaveTicks + n * SaveCodec::kTicksPerSecond));
}

constexpr size_t kProgressKeys = 7;

// n when the store holds exactly progress n, nothing otherwise.
std::optional<int32_t> ProgressOf(const engine::SaveStore& store) {
    if (store.Values().size() != kProgressKeys || !store.HasKey(Constants::Level))
        return std::nullopt;
    const int32_t n = store.GetInt(Constants::Level);
    double currency = 0;
    int64_t ticks = 0;
    const bool whole = SaveCodec::ParseCurrency(store.GetString(Constants::Currency), currency) &&
                       currency == n + 0.5 && store.GetInt(Constants::Sessions, -1) == n &&
                       store.GetInt(Constants::VibrationON, -1) == n % 2 &&
                       store.GetInt(Constants::SoundON, -1) == (n / 2) % 2 &&
                       store.GetInt(Constants::MusicON, -1) == (n / 4) % 2 &&
                       SaveCodec::ParseTime(store.GetString(Constants::Time), ticks) &&
                       ticks == kFirstSaveTicks + n * SaveCodec::kTicksPerSecond;
    return whole ? std::optional<int32_t>(n) : std::nullopt;
}

// One whole line per call, straight to the pipe: nothing may sit in a buffer when the kill
// comes, or an acknowledged save would go unreported.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);  // the reader is gone
        done += static_cast<size_t>(n);
    }
}

int Count(const std::vector<std::string>& lines, std::string_view fragment) {
    int count = 0;
    for (const std::string& line : lines)
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::string> loadLines;
    engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view line) { loadLines.emplace_back(line); });

    engine::SaveStore store(argv[1]);
    const std::optional<int32_t> loaded = ProgressOf(store);
    std::string progress = loaded ? std::to_string(*loaded) : "mixed";
    if (store.Values().empty())
        progress = "none";
    Report("loaded progress=" + progress + " generation=" + std::to_string(store.Generation()) +
           " damaged=" + std::to_string(Count(loadLines, "damaged")) +
           " backup=" + std::to_string(Count(loadLines, "using the backup")) +
           " interrupted=" + std::to_string(Count(loadLines, "interrupted")));
    if (progress == "mixed")
        return 1;

    for (int32_t n = loaded.value_or(0) + 1;; ++n) {
        SetProgress(store, n);
        if (!store.Save()) {
            Report("failed");
            return 1;
        }
        Report("ack " + std::to_string(n));
    }
}
