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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : static_cast<int>(ExitCode::Usage);
    }
    if (options.headless && options.scenePath.empty()) {
        std::cerr << "bricktrack: --headless needs --scene FILE\n";
        return static_cast<int>(ExitCode::Usage);
    }
    return std::nullopt;
}

}  // namespace app
