/*
 * Runs the headless program inside the test process and judges it by its exit code and by the text
 * it writes to its two output streams. Run files are recorded by the bot or built by hand, then
 * replayed, some of them after being altered through the record reader and writer. Files made
 * early in a test feed its later steps, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "AppOptions.h"
#include "BuildId.h"
#include "HeadlessRunner.h"
#include "RecordReader.h"
#include "RecordWriter.h"
#include "support/TempFolder.h"

namespace {

// The bot and the replay through the program's own headless entry point, on the game's
// content.
class Replay : public ::testing::Test {
protected:
    struct Run {
        int code = 0;
        std::string out;
        std::string err;
    };
    // Takes args by value because the program name and the content folder are put in front of the
    // list. When the option parser itself ends the run, its code is returned with out and err
    // empty, so such a failure shows in code alone.
    Run Bricktrack(std::vector<std::string> args, const std::string& content = kContent) {
        args.insert(args.begin(), {"bricktrack", "--content", content});
        // These pointers refer to the strings in args, which must stay unchanged until the options
        // are parsed.
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        app::AppOptions options;
        Run run;
        if (auto code = app::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options)) {
            run.code = *code;
            return run;
        }
        std::ostringstream out, err;
        run.code = app::RunHeadless(options, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }

    static inline const std::string kContent = BRICKTRACK_CONTENT_DIR;
    // The test framework builds a new fixture for each test, so no test sees another's files.
    testing_support::TempFolder folder;
};

// Returns the first bot line without its newline, or an empty text when there is none.
std::string BotLine(const std::string& out) {
    std::smatch line;
    return std::regex_search(out, line, std::regex("bot: [^\n]*")) ? line.str() : std::string();
}

TEST_F(Replay, TheBotsFirstLevelReplaysToItsLineAndState) {
    const Run played =
        Bricktrack({"--headless", "--bot", "--level", "0", "--record", File("a.run")});
    ASSERT_EQ(played.code, 0) << played.err;
    const std::string line = BotLine(played.out);
    // This also rules out an empty line, which would equal the replay's line if that were missing
    // too.
    ASSERT_NE(line.find("bot: level=0 result=won"), std::string::npos) << played.out;

    const Run first = Bricktrack({"--replay", File("a.run"), "--hash-every", "100"});
    const Run second = Bricktrack({"--replay", File("a.run"), "--hash-every", "100"});
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_EQ(BotLine(first.out), line);
    EXPECT_NE(first.out.find("(same as recorded)"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("hash: frame=500 state="), std::string::npos) << first.out;
    // Both replays ran with the same arguments in one process, so state left over from the first
    // would show up here as differing text.
    EXPECT_EQ(first.out, second.out);

    // Checked against its own hashes it agrees everywhere; against a doctored hash it names
    // that frame and, with the objects listed there, what differs.
    std::string log = first.out + second.out;
    // No step writes none.log, so this is the case of a comparison file that does not exist.
    ASSERT_EQ(Bricktrack({"--replay", File("a.run"), "--compare", File("none.log")}).code,
              static_cast<int>(app::ExitCode::Usage));
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // the replay reads it.
    std::ofstream(File("same.log")) << first.out;
    const Run same = Bricktrack({"--replay", File("a.run"), "--compare", File("same.log")});
    EXPECT_EQ(same.code, 0) << same.out;
    const Run objects =
        Bricktrack({"--replay", File("a.run"), "--hash-every", "200", "--objects-at", "200"});
    // The space after 200 in the pattern keeps longer frame numbers that begin with 200 from
    // matching.
    std::string doctored = std::regex_replace(objects.out, std::regex("frame=200 state=\\w+"),
                                              "frame=200 state=0000000000000000");
    // The group is written with two digits because digits follow it: "$199.0000" would be read as
    // group 19. Only the first match is replaced, and in it only the first number after "pos=", so
    // exactly one object differs, as the count checked below expects.
    doctored = std::regex_replace(doctored, std::regex("(object: frame=200 .*pos=)[-0-9.]+"),
                                  "$01"
                                  "99.0000",
                                  std::regex_constants::format_first_only);
    std::ofstream(File("doctored.log")) << doctored;
    const Run differs = Bricktrack({"--replay", File("a.run"), "--compare", File("doctored.log")});
    EXPECT_EQ(differs.code, static_cast<int>(app::ExitCode::Differs));
    EXPECT_NE(differs.out.find("compare: first difference at frame 200"), std::string::npos)
        << differs.out;
    EXPECT_NE(differs.out.find("compare: 1 objects differ at frame 200"), std::string::npos)
        << differs.out;
}

// A hand-made run of the seventh level: the finger goes down, moves just past the start
// threshold and never moves again, so the vehicle keeps to the middle of the lane into a wall.
TEST_F(Replay, ARunThatHoldsStillIntoAWallLosesTheLevel) {
    app::RunRecord run;
    // A replay refuses a run from another build, so the hand-made one carries this program's own
    // id.
    run.build = app::BuildId();
    run.level = 6;
    for (int i = 0; i < 900; ++i) {
        app::RecordedFrame f;
        // The press begins at frame 30 and is held to the last frame without a release; the move
        // follows one frame later, at 31.
        f.pointerDown = i == 30;
        f.pointerHeld = i >= 30;
        f.pointerX = i <= 30 ? 270.0f : 280.8f;  // then 2 % of the 540 pixels' width on
        f.pointerY = 336.0f;
        run.frames.push_back(f);
    }
    std::string error;
    ASSERT_TRUE(app::WriteRunRecord(File("wall.run"), run, error)) << error;
    const Run replayed = Bricktrack({"--replay", File("wall.run")});
    // A lost level still gives 0: the code tells whether the replay worked, the bot line how the
    // level went.
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("bot: level=6 result=lost"), std::string::npos) << replayed.out;
}

TEST_F(Replay, RefusesAnotherBuildOtherContentAndDamage) {
    // Sixty frames are too few to finish the level, hence the Unfinished code; the recording is
    // written all the same.
    ASSERT_EQ(Bricktrack({"--headless", "--bot", "--level", "0", "--frames", "60", "--record",
                          File("short.run")})
                  .code,
              static_cast<int>(app::ExitCode::Unfinished));
    app::RecordReadResult read = app::ReadRunRecord(File("short.run"));
    ASSERT_TRUE(read.record) << read.error;

    // Another build: refused unless asked for.
    app::RunRecord older = *read.record;
    // Only the build text changes, so the refusal can have no other cause.
    older.build = "000000000000";
    std::string error;
    ASSERT_TRUE(app::WriteRunRecord(File("older.run"), older, error));
    const Run refused = Bricktrack({"--replay", File("older.run")});
    EXPECT_EQ(refused.code, static_cast<int>(app::ExitCode::Refused));
    EXPECT_NE(refused.err.find("recorded by build 000000000000, this is build " + app::BuildId()),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Bricktrack({"--replay", File("older.run"), "--any-build"}).code, 0);

    // Other content: a copy of the content folder with the first level changed by a byte.
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(kContent, content, std::filesystem::copy_options::recursive);
    // White space after the end of a JSON text is allowed, so the level still parses and only its
    // bytes differ. The edit goes to the copy, leaving the shared content folder as it was.
    std::ofstream(content / "Levels" / "Level0.json", std::ios::app) << " ";
    const Run changed = Bricktrack({"--replay", File("short.run")}, content.string());
    EXPECT_EQ(changed.code, static_cast<int>(app::ExitCode::Refused));
    EXPECT_NE(changed.err.find("recorded with other content: Levels/Level0.json (changed)"),
              std::string::npos)
        << changed.err;

    // A damaged byte: the error names where.
    std::string bytes = app::EncodeRunRecord(*read.record);
    // Flips one bit and keeps the length, so the file is altered but not cut short.
    bytes[bytes.size() - 40] ^= 0x01;
    std::ofstream(File("damaged.run"), std::ios::binary) << bytes;
    const Run damaged = Bricktrack({"--replay", File("damaged.run")});
    EXPECT_EQ(damaged.code, static_cast<int>(app::ExitCode::Refused));
    // Each refusal in this test gives the same code, so the message has to tell them apart.
    EXPECT_NE(damaged.err.find("damaged.run: byte "), std::string::npos) << damaged.err;
}

}  // namespace
