/*
 * Turns the command line into an AppOptions, or into an exit code with one line on stderr. The CLI
 * library only splits the arguments: flags and paths go straight into the options, while numbers
 * arrive as text and pass through small readers that check syntax and range. The rules between
 * options come last, and their order matters, because some steps derive fields (headless, bot, the
 * level range) that later tests read. User text quoted in an error goes through PrintableValue
 * first, which keeps the message on one line.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

namespace app {

namespace {

// A level index: decimal digits only, within int.
std::optional<int> ParseLevelIndex(std::string_view text) {
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by stop != end. "2147483648" fails through error, and "-4" through value < 0,
    // since a minus sign is accepted for int.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

// "A-B" (both ends included) or a single "N"; B must not be below A.
bool ParseLevelRange(std::string_view text, int& first, int& last) {
    // With no dash, "5" is taken whole and b copies a, giving 5 to 5. "2-5" splits into 2 and 5.
    // "-3" leaves the first part empty and "2-5-7" leaves "5-7" as the second, so both are
    // refused.
    const size_t dash = text.find('-');
    const std::optional<int> a = ParseLevelIndex(text.substr(0, dash));
    const std::optional<int> b =
        dash == std::string_view::npos ? a : ParseLevelIndex(text.substr(dash + 1));
    if (!a || !b || *b < *a)
        return false;
    // Written only once both ends hold, so a refused range leaves the caller's values alone.
    first = *a;
    last = *b;
    return true;
}

// Returns the code so that a failing check can print and leave in one return statement. The
// message must already be a single line.
int Usage(const std::string& message) {
    std::cerr << "bricktrack: " << message << "\n";
    return static_cast<int>(ExitCode::Usage);
}

// The longest --scene, --content, --data or --screenshot path taken (a platform's own limit).
constexpr size_t kMaxPathBytes = 4096;

// A whole number within [lowest, highest]; the error names the option and that range.
template <class Number>
std::optional<std::string> ReadWhole(std::string_view option, const std::string& text,
                                     Number lowest, Number highest, Number& out) {
    // The bounds and the result share one type, so a number too big for it is a parse error and
    // does not wrap: 18446744073709551616 fails for uint64_t. A leading space or plus sign is
    // refused too, as from_chars skips neither.
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
        return std::string(option) + ": expected a whole number from " + std::to_string(lowest) +
               " to " + std::to_string(highest) + ", got '" + PrintableValue(text) + "'";
    // Reached only by a good value; after an error the option keeps its default.
    out = value;
    return std::nullopt;
}

// A finite decimal number within [lowest, highest] (NaN and infinities are refused).
std::optional<std::string> ReadDecimal(std::string_view option, const std::string& text,
                                       double lowest, double highest, const char* range,
                                       float& out) {
    // An empty text never reaches strtod, and the test below then returns before it looks at the
    // null stop. NaN needs isfinite because both range comparisons are false for it. The range is
    // tested as double, before the value is rounded to float; the range text is only for the
    // message and must be kept in step with lowest and highest.
    char* stop = nullptr;
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value) ||
        value < lowest || value > highest)
        return std::string(option) + ": expected a number from " + range + ", got '" +
               PrintableValue(text) + "'";
    out = static_cast<float>(value);
    return std::nullopt;
}

// "TOP,RIGHT,BOTTOM,LEFT": four whole numbers of pixels, each from 0 to 8192.
std::optional<std::string> ReadInsets(const std::string& text, engine::ScreenInsets& out) {
    // Takes one number per pass off the front of rest: "10,0,20,0" gives top 10, right 0, bottom
    // 20, left 0. The first three passes need a comma. The fourth takes all that is left, so a
    // fifth number shows up as "0,5", stops at its comma and is refused.
    int values[4] = {};
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? rest.find(',') : rest.size();
        const std::string_view part = rest.substr(0, comma);
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, values[i]);
        if (comma == std::string_view::npos || part.empty() || error != std::errc() ||
            stop != end || values[i] < 0 || values[i] > 8192)
            return "--safe-area: expected four whole numbers of pixels TOP,RIGHT,BOTTOM,LEFT "
                   "(0 to 8192 each), got '" +
                   PrintableValue(text) + "'";
        // The last pass has comma equal to rest.size(), and substr throws when it starts past the
        // end, hence the min.
        rest = rest.substr(std::min(comma + 1, rest.size()));
    }
    out.top = static_cast<float>(values[0]);
    out.right = static_cast<float>(values[1]);
    out.bottom = static_cast<float>(values[2]);
    out.left = static_cast<float>(values[3]);
    return std::nullopt;
}

// Counts bytes, not characters, and accepts exactly kMaxPathBytes. The path in the message is cut
// to PrintableValue's default limit, so a huge argument still gives a short line.
std::optional<std::string> CheckPath(std::string_view option, const std::string& path) {
    if (path.size() > kMaxPathBytes)
        return std::string(option) + ": expected a path of at most " +
               std::to_string(kMaxPathBytes) + " bytes, got " + std::to_string(path.size()) +
               " ('" + PrintableValue(path) + "')";
    return std::nullopt;
}

}  // namespace

// The limit counts bytes of the input, not of the result: a control byte uses up one but is shown
// as four characters, so a newline becomes \x0a.
std::string PrintableValue(std::string_view text, size_t limit) {
    std::string shown;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the test for control
        // bytes and index kDigits out of range. As unsigned they are copied unchanged, which keeps
        // UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kDigits[] = "0123456789abcdef";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xF];
        } else {
            shown += static_cast<char>(byte);
        }
    }
    if (text.size() > limit)
        shown += "...";
    return shown;
}

// Fields the command line does not mention keep what the caller's struct holds, so pass a fresh
// one. After an error the struct may be partly filled and should not be used.
std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& options) {
    CLI::App cli{"Bricktrack: drive, aim, break walls, collect coins."};
    cli.add_flag("--headless", options.headless, "Run with no window and no sound");
    cli.add_option("--scene", options.scenePath, "Scene file to load (content JSON)");
    // Numbers are taken as text and read below, so that every bad value gets one line naming
    // the option and its range (and NaN cannot slip through a range check).
    std::string frames, dt, seed, level, soak, width, height;
    // Options are bound by reference, so these strings have to live until cli.parse has run. One
    // left empty means that the default stays.
    cli.add_option("--frames", frames, "Frames to run headless (0 to 2147483647)");
    cli.add_option("--dt", dt,
                   "Seconds per frame (0.0001 to 10; default 1/30 headless, the clock in the "
                   "window): in the window a fixed step for every frame");
    cli.add_option("--seed", seed,
                   "Random seed of the scene (default 1); without it the random levels after "
                   "the last are drawn from the clock");
    cli.add_option("--content", options.contentDir, "Content folder (templates, text, sprites)")
        ->capture_default_str();
    cli.add_option("--data", options.dataDir, "Folder for saved progress");
    cli.add_flag(
        "--bot", options.bot,
        "Play one level with a bot and print how it went (in the window; add --headless for none)");
    cli.add_option("--level", level,
                   "Start at this level index (0: the first level) to try it out; the save "
                   "file is left as it is");
    std::string levels;
    cli.add_option("--levels", levels,
                   "The bot plays each level of a range (A-B, or one index), each from a "
                   "fresh start, and prints a line for each and a summary");
    // The flag can only switch something on, while options.steer is on by default, so it is read
    // here and inverted after parsing.
    bool noSteer = false;
    cli.add_flag("--no-steer", noSteer,
                 "The bot makes the start drag and then holds the finger still");
    cli.add_flag("--timing", options.timing,
                 "With --headless --bot: also print the wall time of the bot's frames (total, "
                 "simulated seconds per wall second, the heaviest frame)");
    std::string repeat;
    cli.add_option("--repeat", repeat,
                   "With --headless --bot: play the level this many times, each from a fresh "
                   "start (1 to 100; speed measurements time a warm run)");
    cli.add_option("--soak", soak,
                   "The bot plays this many levels one after another in one scene, checking "
                   "the scene after every frame and the memory after every level");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Render offscreen after --frames frames and write a PNG; with --bot, "
                   "pictures of the level's start and of its end screen (FILE-start.png, "
                   "FILE-end.png)");
    cli.add_option("--record", options.recordPath,
                   "Write what decides the run to FILE as it is played (the window, or the bot: "
                   "--bot --record FILE, --levels A-B --record FOLDER for FOLDER/LevelN.run)");
    cli.add_option("--replay", options.replayPath,
                   "Play a recorded run back with no window and print its result lines and "
                   "state hash; a folder: check each of its .run files against how it ended");
    std::string hashEvery, objectsAt;
    cli.add_option("--hash-every", hashEvery,
                   "With --replay: print the state hash after every N-th frame (1 to 1000000)");
    cli.add_option("--objects-at", objectsAt,
                   "With --replay: print each object's state after frame F");
    cli.add_option("--compare", options.comparePath,
                   "With --replay: check every frame against LOG, another build's --hash-every "
                   "(and --objects-at) output, and report the first frame that differs");
    cli.add_flag("--any-build", options.anyBuild,
                 "With --replay: play a recording made by another build too");
    cli.add_flag("--exact-hash", options.exactHash,
                 "With --replay: the frames' hashes and objects bit for bit, not to the "
                 "tolerance (for the first frame two builds part at all)");
    cli.add_option("--width", width, "Window or screenshot width in pixels (64 to 8192)");
    cli.add_option("--height", height, "Window or screenshot height in pixels (64 to 8192)");
    std::string safeArea, framesEvery, framesFrom;
    cli.add_option("--safe-area", safeArea,
                   "Pixels at the screen's edges that a notch or system bars cover, as "
                   "TOP,RIGHT,BOTTOM,LEFT: the interface keeps its panels inside");
    cli.add_option("--frames-every", framesEvery,
                   "With --bot --level N --screenshot FILE: FILE is a contact sheet of every "
                   "Nth frame (1 to 9000) with its time, up to the end screen");
    cli.add_option("--frames-from", framesFrom,
                   "Where the contact sheet starts: 'start' (the level's spawn, the default) "
                   "or 'finish' (the end of the run)");
    // The two help exceptions derive from ParseError, so they must be caught before it or --help
    // would be reported as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help gives exit code 0, which is still a value: the caller must test whether the
        // optional is set, not whether the code is nonzero.
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // The library's message names the option; its values may hold anything.
        return Usage(PrintableValue(e.what(), 200) + " (see --help)");
    }
    constexpr int kIntMax = std::numeric_limits<int>::max();
    std::optional<std::string> problem;
    // Keeps the first problem only. Later reads still run, but a line with a bad --frames and a
    // bad --dt reports just --frames.
    auto read = [&](std::optional<std::string> result) {
        if (!problem)
            problem = std::move(result);
    };
    if (!frames.empty())
        read(ReadWhole("--frames", frames, 0, kIntMax, options.frames));
    if (!dt.empty())
        read(ReadDecimal("--dt", dt, 0.0001, 10.0, "0.0001 to 10 seconds", options.dt));
    // Taken from the text, not the value, so that giving the default step explicitly still counts
    // as given.
    options.dtGiven = !dt.empty();
    // The typed zero is needed: a plain 0 would make the template deduce int from one argument and
    // uint64_t from the others.
    if (!seed.empty())
        read(ReadWhole("--seed", seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(),
                       options.seed));
    if (!level.empty())
        read(ReadWhole("--level", level, 0, kIntMax, options.level));
    // Starts at 1 because 0 in soakLevels means that no soak was asked for.
    if (!soak.empty())
        read(ReadWhole("--soak", soak, 1, kIntMax, options.soakLevels));
    if (!repeat.empty())
        read(ReadWhole("--repeat", repeat, 1, 100, options.repeat));
    if (!width.empty())
        read(ReadWhole("--width", width, 64, 8192, options.width));
    if (!height.empty())
        read(ReadWhole("--height", height, 64, 8192, options.height));
    if (!safeArea.empty())
        read(ReadInsets(safeArea, options.safeInsets));
    if (!framesEvery.empty())
        read(ReadWhole("--frames-every", framesEvery, 1, 9000, options.framesEvery));
    if (!framesFrom.empty() && framesFrom != "start" && framesFrom != "finish")
        read("--frames-from: expected 'start' or 'finish', got '" + PrintableValue(framesFrom) +
             "'");
    // An absent option and 'start' both give false here; later checks look at the text to tell
    // them apart.
    options.sheetFromFinish = framesFrom == "finish";
    if (!hashEvery.empty())
        read(ReadWhole("--hash-every", hashEvery, 1, 1000000, options.hashEvery));
    if (!objectsAt.empty())
        read(ReadWhole("--objects-at", objectsAt, 1, kIntMax, options.objectsAt));
    read(CheckPath("--record", options.recordPath));
    read(CheckPath("--replay", options.replayPath));
    read(CheckPath("--compare", options.comparePath));
    read(CheckPath("--scene", options.scenePath));
    read(CheckPath("--content", options.contentDir));
    read(CheckPath("--data", options.dataDir));
    read(CheckPath("--screenshot", options.screenshotPath));
    // Nothing below runs on a bad value, so the rules between options can rely on the ranges
    // checked above.
    if (problem)
        return Usage(*problem);
    options.steer = !noSteer;
    // A recorded run draws nothing from the clock: its random levels come from the seed too.
    options.seedGiven = !seed.empty() || !options.recordPath.empty();
    // Tests the levels text and the soak count directly, because options.bot does not include them
    // until further down. Level is compared with 0, not tested for nonzero, since index 0 is a
    // real level and -1 means none.
    if (!options.replayPath.empty()) {
        if (options.bot || !levels.empty() || options.soakLevels > 0 ||
            !options.recordPath.empty() || !options.scenePath.empty() ||
            !options.screenshotPath.empty() || options.level >= 0)
            return Usage(
                "--replay plays the recording as it is: give it without --bot, --levels, "
                "--soak, --record, --scene, --screenshot and --level");
        // A replay has no window, whether or not --headless was given.
        options.headless = true;
    } else if (options.hashEvery > 0 || options.objectsAt >= 0 || !options.comparePath.empty() ||
               options.anyBuild || options.exactHash) {
        return Usage(
            "--hash-every, --objects-at, --compare, --any-build and --exact-hash go with --replay");
    }
    if (!options.recordPath.empty() &&
        (options.soakLevels > 0 || !options.scenePath.empty() || !options.screenshotPath.empty()))
        return Usage(
            "--record writes the game's run: give it without --soak, --scene and "
            "--screenshot");
    // Fills firstLevel and lastLevel, which HasLevelRange() reads in the checks below, so this
    // block has to come before them.
    if (!levels.empty()) {
        if (!ParseLevelRange(levels, options.firstLevel, options.lastLevel))
            return Usage("--levels: expected a range of level indices A-B or one index N (0 to " +
                         std::to_string(kIntMax) + "), got '" + PrintableValue(levels) + "'");
        if (options.level >= 0)
            return Usage("--levels and --level: give one of them");
        if (options.soakLevels > 0)
            return Usage("--levels and --soak: give one of them");
    }
    // A range or a soak is played by the bot.
    options.bot = options.bot || options.HasLevelRange() || options.soakLevels > 0;
    // Relies on options.bot having just been widened: --levels 0-3 --no-steer passes, --no-steer
    // alone does not.
    if (noSteer && !options.bot)
        return Usage("--no-steer is a setting of the bot: add --bot, --levels or --soak");
    // The message names --frames-every when both sheet options were given, else the one that was.
    if ((options.framesEvery > 0 || !framesFrom.empty()) &&
        (!options.bot || options.screenshotPath.empty()))
        return Usage(std::string(options.framesEvery > 0 ? "--frames-every" : "--frames-from") +
                     " makes a contact sheet of the bot's level: add --bot --level N "
                     "--screenshot FILE");
    // By now the bot and a screenshot are known to be there, and only the sheet's interval is
    // absent.
    if (!framesFrom.empty() && options.framesEvery == 0)
        return Usage("--frames-from is a setting of the contact sheet: add --frames-every N");
    if (options.bot) {
        // A sheet asked for with --levels or --soak gets past the check above and is refused here.
        if (!options.screenshotPath.empty() && (options.HasLevelRange() || options.soakLevels > 0))
            return Usage("--screenshot with the bot pictures one level: use --level N");
        // Many levels are played with no window; one level is watched in the window unless
        // --headless says otherwise.
        if (options.HasLevelRange() || options.soakLevels > 0)
            options.headless = true;
    }
    // Has to follow the steps that settle headless and bot: --levels 0-4 --record FOLDER is
    // headless by now but has the bot, so it passes, while --headless --record FILE has nobody to
    // play.
    if (!options.recordPath.empty() && options.headless && !options.bot)
        return Usage("--record with no window records the bot: add --bot or --levels");
    // No exit code means that the options are complete and the program should go on.
    return std::nullopt;
}

}  // namespace app
