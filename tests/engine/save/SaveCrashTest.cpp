#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SaveLoopProcess.h"
#include "engine/core/Random.h"
#include "support/TempFolder.h"

namespace {

using save_tests::SaveLoopProcess;
using Clock = SaveLoopProcess::Clock;

constexpr int kKills = 500;
// Kills land uniformly within one save's time after a completed save, so most land inside the
// next (while its temporary file is written, synced or renamed). A save's time is measured as
// the test runs: it differs a hundredfold between a loaded CI machine and a fast disk.
constexpr double kFirstSaveGuessMicroseconds = 5000.0;

// The save loop's first line: what the store loaded at start.
struct LoadReport {
    std::string progress;  // a number, "none" or "mixed"
    uint64_t generation = 0;
    int damaged = 0;
    int backup = 0;
    int interrupted = 0;
};

std::optional<LoadReport> ParseLoadReport(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "loaded")
        return std::nullopt;
    LoadReport report;
    int fields = 0;
    while (in >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        const std::string name = word.substr(0, equals);
        std::istringstream value(word.substr(equals + 1));
        if (name == "progress") {
            value >> report.progress;
        } else if (name == "generation") {
            value >> report.generation;
        } else if (name == "damaged") {
            value >> report.damaged;
        } else if (name == "backup") {
            value >> report.backup;
        } else if (name == "interrupted") {
            value >> report.interrupted;
        } else {
            return std::nullopt;
        }
        if (value.fail())
            return std::nullopt;
        ++fields;
    }
    return fields == 5 ? std::optional<LoadReport>(report) : std::nullopt;
}

std::optional<int> ParseAck(const std::string& line) {
    if (!line.starts_with("ack "))
        return std::nullopt;
    return std::stoi(line.substr(4));
}

struct Tally {
    int interruptions = 0;     // loads that found a save cut off mid-way (temporary file left,
                               // or the current file moved aside and not yet replaced)
    int corruptLoads = 0;      // damaged files met at load: there must be none
    int lostAcknowledged = 0;  // loads older than the last acknowledged save: there must be none
    int backupsUsed = 0;       // loads that took the backup
    int acknowledged = 0;      // saves reported complete before their process was killed
};

// The game's save path (the real store, the game's keys and encodings) runs in a child process
// that saves increasing progress and acknowledges each completed save over a pipe. It is
// killed with SIGKILL at seeded random moments and started again on the same folder; every
// start must load the last acknowledged progress or the one being saved when the kill came,
// never less, never a mix of two saves and never a damaged file.
TEST(SaveCrash, KillingTheGameAtAnyMomentNeverLosesAnAcknowledgedSave) {
    testing_support::TempFolder folder;
    engine::Random schedule(0x5A7E);
    Tally tally;
    int saved = 0;  // the newest progress known to be on disk: acknowledged or loaded
    uint64_t lastGeneration = 0;
    double saveMicroseconds = kFirstSaveGuessMicroseconds;  // running mean between two acks
    // Each acknowledged save must be the one after the newest known.
    auto acknowledge = [&](const std::string& line) -> ::testing::AssertionResult {
        const std::optional<int> ack = ParseAck(line);
        if (!ack)
            return ::testing::AssertionFailure() << "the save loop said: " << line;
        if (*ack != saved + 1) {
            return ::testing::AssertionFailure()
                   << "save " << *ack << " acknowledged after save " << saved;
        }
        saved = *ack;
        ++tally.acknowledged;
        return ::testing::AssertionSuccess();
    };
    for (int kills = 0; kills <= kKills; ++kills) {
        SCOPED_TRACE("start " + std::to_string(kills) + " (after " + std::to_string(kills) +
                     " kills)");
        SaveLoopProcess child(BRICKTRACK_SAVE_LOOP, folder.Path().string());
        const std::optional<std::string> first =
            child.NextLine(Clock::now() + std::chrono::minutes(1));
        ASSERT_TRUE(first.has_value()) << "the save loop reported no load";
        const std::optional<LoadReport> load = ParseLoadReport(*first);
        ASSERT_TRUE(load.has_value()) << *first;
        ASSERT_NE(load->progress, "mixed") << "the save file mixes two saves";
        const int loaded = load->progress == "none" ? 0 : std::stoi(load->progress);
        // The save that was running when the kill came may or may not have completed.
        if (loaded < saved)
            ++tally.lostAcknowledged;
        EXPECT_LE(loaded, saved + 1) << "progress that was never saved";
        EXPECT_GE(load->generation, lastGeneration);
        tally.corruptLoads += load->damaged;
        tally.backupsUsed += load->backup;
        tally.interruptions += load->interrupted > 0 ? 1 : 0;
        saved = loaded;
        lastGeneration = load->generation;
        if (kills == kKills)
            break;  // the last start only loads

        // Let the loop complete a few saves, however long saves take on this machine, then kill
        // it at a random moment of the next one. The first save after a start is not timed: it
        // includes the start itself.
        const int savesFirst = schedule.Range(1, 4);
        const auto patience = Clock::now() + std::chrono::minutes(1);
        std::optional<Clock::time_point> previousAck;
        for (int seen = 0; seen < savesFirst; ++seen) {
            const std::optional<std::string> line = child.NextLine(patience);
            ASSERT_TRUE(line.has_value()) << "no save completed within a minute";
            ASSERT_TRUE(acknowledge(*line));
            const Clock::time_point now = Clock::now();
            if (previousAck) {
                const double interval =
                    std::chrono::duration<double, std::micro>(now - *previousAck).count();
                saveMicroseconds = 0.8 * saveMicroseconds + 0.2 * interval;
            }
            previousAck = now;
        }
        const int latestKill = std::max(1, static_cast<int>(saveMicroseconds));
        const auto killAt = Clock::now() + std::chrono::microseconds(schedule.Range(0, latestKill));
        while (std::optional<std::string> line = child.NextLine(killAt))
            ASSERT_TRUE(acknowledge(*line));
        std::vector<std::string> rest;
        const int status = child.KillAndReadTheRest(rest);
        for (const std::string& line : rest)
            ASSERT_TRUE(acknowledge(line));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the save loop ended on its own (wait status " << status << ")";
    }

    std::cout << "[ figures  ] kills=" << kKills << " interruptions=" << tally.interruptions
              << " corrupt loads=" << tally.corruptLoads
              << " lost acknowledged saves=" << tally.lostAcknowledged
              << " backups used=" << tally.backupsUsed
              << " acknowledged saves=" << tally.acknowledged
              << " mean save=" << static_cast<int>(saveMicroseconds) << " us\n";
    ::testing::Test::RecordProperty("interruptions", tally.interruptions);
    ::testing::Test::RecordProperty("corrupt_loads", tally.corruptLoads);
    ::testing::Test::RecordProperty("lost_acknowledged_saves", tally.lostAcknowledged);
    ::testing::Test::RecordProperty("backups_used", tally.backupsUsed);
    EXPECT_EQ(tally.lostAcknowledged, 0);
    EXPECT_EQ(tally.corruptLoads, 0);
    // The kills must have landed inside saves, not only between them. (The loop spends nearly
    // all its time saving, so this holds on a slow disk and a fast one alike.)
    EXPECT_GT(tally.interruptions, kKills / 4);
}

}  // namespace
