/*
 * Runs one RunWatcher after another over a scene and gathers their result lines.
 */
#include "RunLines.h"

namespace app {

void RunLines::BeforeFrame() {
    // A finished watcher stays until the next frame, so Text prints its line from there meanwhile,
    // never twice.
    if (_watcher && _watcher->Done()) {
        _finished.push_back(_watcher->Report().Line());
        _watcher.reset();
    }
    if (!_watcher)
        _watcher.emplace(_scene);
    _watcher->BeforeFrame();
}

void RunLines::AfterFrame() {
    if (_watcher)
        _watcher->AfterFrame();
}

std::string RunLines::Text() const {
    std::string text;
    for (const std::string& line : _finished)
        text += line + "\n";
    if (_watcher && _watcher->Report().frames > 0)
        text += _watcher->Report().Line() + "\n";
    return text;
}

}  // namespace app
