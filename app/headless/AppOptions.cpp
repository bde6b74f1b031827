#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <string_view>

namespace app {

namespace {

// A level index: decimal digits only, within int.
std::optional<int> ParseLevelIndex(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

// "A-B" (both ends included) or a single "N"; B must not be below A.
bool ParseLevelRange(std::string_view text, int& first, int& last) {
    const size_t dash = text.find('-');
    const std::optional<int> a = ParseLevelIndex(text.substr(0, dash));
    const std::optional<int> b =
        dash == std::string_view::npos ? a : ParseLevelIndex(text.substr(dash + 1));
    if (!a || !b || *b < *a)
        return false;
    first = *a;
    last = *b;
    return true;
}

int Usage(const std::string& message) {
    std::cerr << "bricktrack: " << message << "\n";
    return static_cast<int>(ExitCode::Usage);
}

}  // namespace

std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& options) {
    CLI::App cli{"Bricktrack: drive, aim, break walls, collect coins."};
    cli.add_flag("--headless", options.headless, "Run with no window and no sound");
    cli.add_option("--scene", options.scenePath, "Scene file to load (content JSON)");
    cli.add_option("--frames", options.frames, "Frames to run headless")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", options.dt, "Seconds per headless frame")
        ->check(CLI::Range(0.0001f, 10.0f))
        ->capture_default_str();
    CLI::Option* seed = cli.add_option("--seed", options.seed,
                                       "Random seed of the scene; without it the random "
                                       "levels after the last are drawn from the clock")
                            ->capture_default_str();
    cli.add_option("--content", options.contentDir, "Content folder (templates, text, sprites)")
        ->capture_default_str();
    cli.add_option("--data", options.dataDir, "Folder for saved progress");
    cli.add_flag("--bot", options.bot,
                 "Play one level with a bot, headless, and print how it went");
    cli.add_option("--level", options.level,
                   "Start at this level index (0: the first level) to try it out; the save "
                   "file is left as it is")
        ->check(CLI::NonNegativeNumber);
    std::string levels;
    cli.add_option("--levels", levels,
                   "The bot plays each level of a range (A-B, or one index), each from a "
                   "fresh start, and prints a line for each and a summary");
    bool noSteer = false;
    cli.add_flag("--no-steer", noSteer,
                 "The bot makes the start drag and then holds the finger still");
    cli.add_option("--soak", options.soakLevels,
                   "The bot plays this many levels one after another in one scene, checking "
                   "the scene after every frame and the memory after every level")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshotPath,
                   "Render offscreen after --frames frames and write a PNG; with --bot, "
                   "pictures of the level's start and of its end screen (FILE-start.png, "
                   "FILE-end.png)");
    cli.add_option("--width", options.width, "Window or screenshot width in pixels")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Window or screenshot height in pixels")
        ->check(CLI::Range(64, 8192));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : static_cast<int>(ExitCode::Usage);
    }
    options.steer = !noSteer;
    options.seedGiven = seed->count() > 0;
    if (!levels.empty()) {
        if (!ParseLevelRange(levels, options.firstLevel, options.lastLevel))
            return Usage("--levels: expected a range of level indices A-B or one index N, got '" +
                         levels + "'");
        if (options.level >= 0)
            return Usage("--levels and --level: give one of them");
        if (options.soakLevels > 0)
            return Usage("--levels and --soak: give one of them");
    }
    // A range or a soak is played by the bot.
    options.bot = options.bot || options.HasLevelRange() || options.soakLevels > 0;
    if (noSteer && !options.bot)
        return Usage("--no-steer is a setting of the bot: add --bot, --levels or --soak");
    if (options.bot) {
        if (!options.screenshotPath.empty() && (options.HasLevelRange() || options.soakLevels > 0))
            return Usage("--screenshot with the bot pictures one level: use --level N");
        options.headless = true;  // the bot plays with no window
    }
    return std::nullopt;
}

}  // namespace app
