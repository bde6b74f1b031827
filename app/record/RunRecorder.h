#pragma once

#include <optional>

#include "RunRecord.h"

namespace engine {
class Scene;
}

namespace app {

class ContentLedger;

// Records a run as it is played, in the window, the browser or headless with the bot: how the
// game starts and then, frame by frame, the delta and the pointer the tick is handed.
class RunRecorder {
public:
    // How the game starts: call once the scene's platform is set up (its save folder, the
    // launch level and seed) and before the game's scene is loaded, which reads the save.
    void Begin(engine::Scene& scene, uint64_t seed);

    // Call just before each tick, with the frame's input in place: keeps the frame.
    void BeforeTick(engine::Scene& scene, float delta);

    // The recording so far, naming the content files the run has read and, when given, how it
    // ended.
    RunRecord Take(const ContentLedger& content, std::optional<RunOutcome> outcome = {}) const;

    size_t Frames() const { return _record.frames.size(); }

private:
    RunRecord _record;
};

}  // namespace app
