#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RunWatcher.h"

namespace app {

// The result lines of every level played in one scene, one RunWatcher after another: what a
// recording made in the window ends with, and what its replay prints.
class RunLines {
public:
    explicit RunLines(engine::Scene& scene) : _scene(scene) {}

    void BeforeFrame();
    void AfterFrame();

    // The line of each level watched to its end, then that of the level under way, if any of
    // its frames has been played; one per line, each ending in a newline.
    std::string Text() const;

private:
    engine::Scene& _scene;
    std::optional<RunWatcher> _watcher;
    std::vector<std::string> _finished;
};

}  // namespace app
