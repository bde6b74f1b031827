#pragma once

#include <optional>
#include <string>

#include "AppOptions.h"
#include "Frontend.h"
#include "RunLines.h"
#include "RunRecorder.h"

namespace app {

class AppContent;

// --record in the window (or the browser page): keeps every frame the player (or the bot)
// plays, with the result line of each level, and writes the recording when the game ends, and
// in the browser whenever the page asks (its debug key). Attach() hooks it into the frontend's
// frames after any bot, so it keeps what the bot pressed; it must outlive the run.
class WindowRecorder {
public:
    void Attach(const AppOptions& options, FrontendOptions& frontend, AppContent& content);

    // Call in the scene set-up, before the game's scene loads: the first call notes how the
    // game starts.
    void BeforeSceneLoads(engine::Scene& scene);

    // Writes the recording so far to --record's file; false with a line on stderr.
    bool Write();

private:
    std::string _path;
    uint64_t _seed = 1;
    AppContent* _content = nullptr;
    bool _begun = false;
    RunRecorder _recorder;
    std::optional<RunLines> _lines;
    uint64_t _lastState = 0;  // the state hash after the last frame played
};

}  // namespace app
