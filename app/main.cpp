// bricktrack: the game. `--headless` runs it with no window; see app/headless/AppOptions.h.

#include <iostream>

#include "AppOptions.h"
#include "HeadlessRunner.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseAppOptions(argc, argv, options))
        return *exitCode;
    if (options.headless)
        return app::RunHeadless(options, std::cout, std::cerr);
    std::cerr << "bricktrack: this build has no window yet; run with --headless\n";
    return static_cast<int>(app::ExitCode::Usage);
}
