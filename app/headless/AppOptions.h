#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Input.h"

namespace app {

// Exit codes of the bricktrack program.
enum class ExitCode : int {
    Ok = 0,
    Failed = 1,        // the run stopped on an unexpected error (printed in one line)
    Usage = 2,         // bad command line, or a mode this build does not have
    ContentError = 3,  // the scene could not be loaded (the errors were printed)
    Unfinished = 4,    // --bot: a level was not played to its end within the frames
    SoakFailed = 5,    // --soak: a check failed (what failed was printed)
    NoGraphics = 6,    // no window or GL context could be made (a script may retry under Xvfb)
    Refused = 7,       // --replay: the recording is damaged, or from another build or content
    Differs = 8,       // --replay: it played differently from how it was recorded
};

// The command line of bricktrack, shared by the headless runner and the windowed frontend.
struct AppOptions {
    bool headless = false;               // --headless: no window, no sound
    std::string scenePath;               // --scene FILE: a scene file on disk; none: the game
    int frames = 0;                      // --frames N: frames to run (headless; with --bot a cap)
    bool bot = false;                    // --bot: the bot plays one level (in the window
                                         // unless --headless)
    int level = -1;                      // --level N: start at level index N (-1: as saved)
    int firstLevel = -1;                 // --levels A-B: the bot plays levels A to B, each
    int lastLevel = -1;                  //   from a fresh start (-1: no range)
    bool steer = true;                   // --no-steer: the bot never steers
    bool timing = false;                 // --timing: the bot also prints its frames' wall time
    int repeat = 1;                      // --repeat N: the bot plays its one level N times
    int soakLevels = 0;                  // --soak N: the bot plays N levels in one scene
    float dt = 1.0f / 30.0f;             // --dt S: seconds per frame (headless; in the window
    bool dtGiven = false;                //   too when given: a fixed step, slow motion below
                                         //   1/30)
    uint64_t seed = 1;                   // --seed N: the scene's random seed
    bool seedGiven = false;              //   given: the game draws nothing from the clock
    std::string contentDir = "content";  // --content DIR: the content root (templates, text)
    std::string dataDir;                 // --data DIR: where progress is saved (default: the
                                         // platform's per-user folder; none when headless)
    std::string screenshotPath;          // --screenshot FILE: render offscreen after --frames
    int width = 540;                     // --width / --height: window or screenshot size
    int height = 960;
    engine::ScreenInsets safeInsets;  // --safe-area T,R,B,L: pixels a notch, rounded
                                      // corners or system bars cover at each edge
    int framesEvery = 0;              // --frames-every N: with --bot --screenshot, a
                                      // contact sheet of every Nth frame (0: none)
    bool sheetFromFinish = false;     // --frames-from finish: the sheet starts at the end
                                      // of the run instead of the level's spawn
    std::string recordPath;           // --record FILE: write the run (with --levels a folder)
    std::string replayPath;           // --replay FILE: play a recorded run back (or a folder)
    int hashEvery = 0;                // --hash-every N: the state hash after every N-th frame
    int objectsAt = -1;               // --objects-at F: every object's state after frame F
    std::string comparePath;          // --compare LOG: another build's hashes to check against
    bool anyBuild = false;            // --any-build: replay another build's recording too
    bool exactHash = false;           // --exact-hash: frame hashes of every bit, no tolerance

    bool HasLevelRange() const { return firstLevel >= 0; }

    // The scene to start: --scene, else the game's main scene.
    std::string SceneName() const { return scenePath.empty() ? "scenes/Main" : scenePath; }
};

// Fills `options` from the command line. Returns an exit code when the program should stop at
// once (--help, or a bad command line: one line on stderr naming the option and what it
// accepts, and ExitCode::Usage).
std::optional<int> ParseAppOptions(int argc, const char* const* argv, AppOptions& options);

// `text` made safe for a one-line message: control bytes shown as \xNN, cut after `limit`
// bytes with "...".
std::string PrintableValue(std::string_view text, size_t limit = 64);

}  // namespace app
