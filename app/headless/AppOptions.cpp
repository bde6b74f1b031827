#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {

std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& options) {
    CLI::App cli{"Bricktrack: drive, aim, break walls, collect coins."};
    cli.add_flag("--headless", options.headless, "Run with no window and no sound");
    cli.add_option("--scene", options.scenePath, "Scene file to load (content JSON)");
    cli.add_option("--frames", options.frames, "Frames to run headless")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", options.dt, "Seconds per headless frame")
        ->check(CLI::Range(0.0001f, 10.0f))
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "Random seed of the scene")->capture_default_str();
    cli.add_option("--content", options.contentDir, "Content folder (templates, text, sprites)")
        ->capture_default_str();
    cli.add_option("--data", options.dataDir, "Folder for saved progress");
    cli.add_flag("--bot", options.bot,
                 "Play one level with a bot, headless, and print how it went");
    cli.add_option("--level", options.level, "Start at this level index (0: the first level)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshotPath,
                   "Render offscreen after --frames frames and write a PNG");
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
    if (options.bot) {
        if (!options.screenshotPath.empty()) {
            std::cerr << "bricktrack: --bot runs without drawing; leave out --screenshot\n";
            return static_cast<int>(ExitCode::Usage);
        }
        options.headless = true;  // the bot plays with no window
    }
    return std::nullopt;
}

}  // namespace app
