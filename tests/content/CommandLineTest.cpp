/*
 * Runs app::ParseAppOptions over argument lists and checks what a caller sees of the result: the
 * returned code, the text on stderr and the options filled in. A table of rejected command lines
 * goes through one loop that compares code and message exactly; a second test reads an accepted
 * command line back field by field. An empty return value stands for acceptance, a filled one is
 * an exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppOptions.h"

namespace {

// Every bad argument: one line naming the option and what it takes, exit code 2, nothing
// thrown, no raw control byte, long values cut.
TEST(CommandLine, EveryBadArgumentIsOneLineNamingTheOptionAndItsRange) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the whole line after "bricktrack: "
    };
    // 300 digits lie far past the range; the message quotes the first 64 and three dots.
    const std::string longValue(300, '7');
    // Where a row breaks two rules, its message fixes which check speaks: --levels with
    // --audio-out and no --headless gets the complaint about several runs, not the one about
    // --headless. The escape byte in the --width row must come back as visible characters.
    const Case cases[] = {
        {{"--dt", "nan"}, "--dt: expected a number from 0.0001 to 10 seconds, got 'nan'"},
        {{"--dt", "inf"}, "--dt: expected a number from 0.0001 to 10 seconds, got 'inf'"},
        {{"--dt", "0"}, "--dt: expected a number from 0.0001 to 10 seconds, got '0'"},
        {{"--frames", "-1"}, "--frames: expected a whole number from 0 to 2147483647, got '-1'"},
        {{"--frames", "1e3"}, "--frames: expected a whole number from 0 to 2147483647, got '1e3'"},
        {{"--level", longValue},
         "--level: expected a whole number from 0 to 2147483647, got '" + std::string(64, '7') +
             "...'"},
        {{"--width", "12\x1b[31m"},
         "--width: expected a whole number from 64 to 8192, got '12\\x1b[31m'"},
        {{"--seed", "-3"},
         "--seed: expected a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"--soak", "0"}, "--soak: expected a whole number from 1 to 2147483647, got '0'"},
        {{"--audio-out", "run.wav"}, "--audio-out records a headless run: add --headless"},
        {{"--levels", "0-1", "--audio-out", "run.wav"},
         "--audio-out records one run: not with --levels, --soak or --repeat"},
        {{"--scene", std::string(5000, 's')},
         "--scene: expected a path of at most 4096 bytes, got 5000 ('" + std::string(64, 's') +
             "...')"},
        {{"--safe-area", "10,0,20"},
         "--safe-area: expected four whole numbers of pixels TOP,RIGHT,BOTTOM,LEFT (0 to 8192 "
         "each), got '10,0,20'"},
        {{"--safe-area", "10,0,20,-4"},
         "--safe-area: expected four whole numbers of pixels TOP,RIGHT,BOTTOM,LEFT (0 to 8192 "
         "each), got '10,0,20,-4'"},
        {{"--safe-area", "1,2,3,4,5"},
         "--safe-area: expected four whole numbers of pixels TOP,RIGHT,BOTTOM,LEFT (0 to 8192 "
         "each), got '1,2,3,4,5'"},
        {{"--bot", "--level", "0", "--screenshot", "s.png", "--frames-every", "0"},
         "--frames-every: expected a whole number from 1 to 9000, got '0'"},
        {{"--headless", "--frames-every", "15"},
         "--frames-every makes a contact sheet of the bot's level: add --bot --level N "
         "--screenshot FILE"},
        {{"--bot", "--level", "0", "--screenshot", "s.png", "--frames-from", "finish"},
         "--frames-from is a setting of the contact sheet: add --frames-every N"},
        {{"--bot", "--level", "0", "--screenshot", "s.png", "--frames-every", "3", "--frames-from",
          "end"},
         "--frames-from: expected 'start' or 'finish', got 'end'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The program name takes the first place, as in main. The other pointers borrow from the
        // row's strings, which outlive the call.
        std::vector<const char*> argv = {"bricktrack"};
        for (const std::string& arg : c.args)
            argv.push_back(arg.c_str());
        // Fresh for each row, so no option read from an earlier row can set off or hide a
        // complaint.
        app::AppOptions options;
        testing::internal::CaptureStderr();
        const std::optional<int> code =
            app::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options);
        const std::string printed = testing::internal::GetCapturedStderr();
        // An empty optional equals no number, so a row that is wrongly accepted fails here.
        EXPECT_EQ(code, static_cast<int>(app::ExitCode::Usage));
        EXPECT_EQ(printed, "bricktrack: " + c.message + "\n");
    }
}

// The picture options read back as the bot's pictures use them.
TEST(CommandLine, SafeAreaAndContactSheetOptionsAreRead) {
    const char* argv[] = {"bricktrack",    "--bot",     "--level",        "9",
                          "--screenshot",  "sheet.png", "--frames-every", "15",
                          "--frames-from", "finish",    "--safe-area",    "90,0,48,12"};
    app::AppOptions options;
    ASSERT_EQ(app::ParseAppOptions(static_cast<int>(std::size(argv)), argv, options), std::nullopt);
    EXPECT_EQ(options.framesEvery, 15);
    EXPECT_TRUE(options.sheetFromFinish);
    // The order is top, right, bottom, left; four different numbers make a swapped pair of sides
    // show.
    EXPECT_EQ(options.safeInsets.top, 90.0f);
    EXPECT_EQ(options.safeInsets.right, 0.0f);
    EXPECT_EQ(options.safeInsets.bottom, 48.0f);
    EXPECT_EQ(options.safeInsets.left, 12.0f);
}

}  // namespace
