/*
 * Runs one fixed session of events through the analytics sinks and checks what each keeps: a list
 * in memory, or a text file with one JSON object per line. The tests reach a sink through the
 * platform of a scene or build the file sink directly on a temporary folder. The file checks read
 * the text back after the block that owns the sink has ended. The rest covers the file sink when
 * it has no folder, a folder that is not there, a full file or a pipe in its place; the log
 * capture then shows how often it spoke up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/FileAnalyticsSink.h"
#include "engine/services/MemoryAnalyticsSink.h"
#include "engine/services/Platform.h"
#include "support/TempFolder.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsSink;
using engine::ProgressionStatus;
using Kind = engine::AnalyticsEvent::Kind;

// The calls the game makes in a short session, in order.
void ReportSession(AnalyticsSink& sink) {
    sink.Initialise();
    sink.DesignEvent("Game Launched");
    sink.ProgressionEvent(ProgressionStatus::Start, "Level 007");
    sink.ProgressionEvent(ProgressionStatus::Fail, "Level 007");
    sink.ProgressionEvent(ProgressionStatus::Complete, "Level 007");
    sink.DesignEvent("Session:3:Played", 95.0f);
}

// Parses with exceptions off, so a malformed line fails the expectation and is added as a
// discarded value instead of ending the test. The returned list therefore has one entry for each
// line of text.
std::vector<nlohmann::json> ReadLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

TEST(Analytics, MemorySinkRecordsEveryEventInOrder) {
    engine::Scene scene;
    auto& platform = scene.System<engine::Platform>();
    auto memory = std::make_unique<engine::MemoryAnalyticsSink>();
    // Taken before the pointer is moved into the platform. Moving a unique_ptr leaves the sink at
    // the same address, so the reference stays good while the platform holds the sink.
    const engine::MemoryAnalyticsSink& events = *memory;
    platform.SetAnalytics(std::move(memory));
    ReportSession(platform.Analytics());

    // The whole event is compared, including the fields a kind has no use for: events that are not
    // progression are expected to carry no value or name where none was given, and Start as their
    // status.
    const std::vector<AnalyticsEvent> expected = {
        {Kind::Initialise, "", std::nullopt, ProgressionStatus::Start},
        {Kind::Design, "Game Launched", std::nullopt, ProgressionStatus::Start},
        {Kind::Progression, "Level 007", std::nullopt, ProgressionStatus::Start},
        {Kind::Progression, "Level 007", std::nullopt, ProgressionStatus::Fail},
        {Kind::Progression, "Level 007", std::nullopt, ProgressionStatus::Complete},
        {Kind::Design, "Session:3:Played", 95.0f, ProgressionStatus::Start},
    };
    EXPECT_EQ(events.Events(), expected);
}

TEST(Analytics, DefaultSinkAppendsOneJsonObjectPerLineBesideTheSave) {
    testing_support::TempFolder folder;
    {
        engine::Scene scene;
        auto& platform = scene.System<engine::Platform>();
        // Set before the first call to Analytics(), so that the session lands in this folder.
        platform.Application().SetDataFolder(folder.Path().string());
        ReportSession(platform.Analytics());
    }
    {
        // A second run appends; its odd names still make one line each.
        engine::FileAnalyticsSink sink(folder.Path().string());
        // A raw line break here would split the object in two for ReadLines, so the name has to be
        // written with JSON escapes and come back unchanged.
        sink.DesignEvent("line\nbreak \"quoted\" \\ tab\t");
        sink.DesignEvent("bad byte \xff");
    }
    const std::vector<nlohmann::json> lines = ReadLines(folder.Read("analytics.jsonl"));
    // Six lines from the first run, then two from the second, which never calls Initialise. A
    // design event without a value has no "value" key at all, and the lone byte 0xff, which is not
    // valid UTF-8, comes back as a replacement character.
    const std::vector<nlohmann::json> expected = {
        {{"event", "initialise"}},
        {{"event", "design"}, {"name", "Game Launched"}},
        {{"event", "progression"}, {"name", "Level 007"}, {"status", "Start"}},
        {{"event", "progression"}, {"name", "Level 007"}, {"status", "Fail"}},
        {{"event", "progression"}, {"name", "Level 007"}, {"status", "Complete"}},
        {{"event", "design"}, {"name", "Session:3:Played"}, {"value", 95.0}},
        {{"event", "design"}, {"name", "line\nbreak \"quoted\" \\ tab\t"}},
        {{"event", "design"}, {"name", "bad byte \xef\xbf\xbd"}},  // U+FFFD stands in
    };
    EXPECT_EQ(lines, expected);
}

TEST(Analytics, DefaultSinkWithNoDataFolderWritesNothingAndSaysSoOnce) {
    engine::LogCapture log;
    engine::FileAnalyticsSink sink("");
    ReportSession(sink);
    EXPECT_TRUE(sink.FilePath().empty());
    // The session makes six calls, yet one line is logged for all of them.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no data folder"));
}

TEST(Analytics, DefaultSinkThatCannotOpenItsFileLogsOnceAndDropsEvents) {
    testing_support::TempFolder folder;
    engine::LogCapture log;
    // The temporary folder exists but this subfolder was never created, so there is nowhere to
    // open the file.
    engine::FileAnalyticsSink sink((folder.Path() / "no such folder").string());
    ReportSession(sink);
    // An assertion, because the next line indexes the first log entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(sink.FilePath()), std::string::npos) << log.Lines()[0];
}

}  // namespace

namespace {

TEST(Analytics, FileSinkRotatesAtItsCapAndNeverWaitsOnAPipe) {
    testing_support::TempFolder folder;
    {
        engine::FileAnalyticsSink sink(folder.Path().string());
        // Thirty levels' worth of events many times over.
        for (int i = 0; i < 5'000; ++i)
            sink.ProgressionEvent(ProgressionStatus::Complete, "Level " + std::to_string(i));
    }
    const std::string current = folder.Read(std::string(engine::FileAnalyticsSink::kFileName));
    const std::string rotated =
        folder.Read(std::string(engine::FileAnalyticsSink::kFileName) + ".1");
    EXPECT_LE(current.size(), engine::FileAnalyticsSink::kMaxFileBytes);
    EXPECT_LE(rotated.size(), engine::FileAnalyticsSink::kMaxFileBytes);
    // A rotated file more than half full shows that rotation waits for the file to fill up, not
    // just that it happens.
    EXPECT_GT(rotated.size(), engine::FileAnalyticsSink::kMaxFileBytes / 2);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(ReadLines(current).back()["name"], "Level 4999") << "the newest events are kept";
    // Only the current file and one rotated file are counted. Together they hold fewer than the
    // 5,000 events sent, so the total on disk stays bounded by about two caps.
    EXPECT_LT(ReadLines(rotated).size() + ReadLines(current).size(), 5'000u)
        << "older events went with an earlier rotation";

    // A pipe where the file belongs: events are dropped at once instead of blocking the game.
    testing_support::TempFolder piped;
    const std::string path = (piped.Path() / engine::FileAnalyticsSink::kFileName).string();
    // Nothing ever reads from this pipe. An ordinary blocking open for writing would wait for a
    // reader and hang the test here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    engine::LogCapture log;
    engine::FileAnalyticsSink sink(piped.Path().string());
    sink.DesignEvent("Game Launched");
    EXPECT_EQ(log.Count("is not a regular file"), 1);
}

}  // namespace
