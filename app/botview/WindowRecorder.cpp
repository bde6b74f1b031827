/*
 * Chains the run recorder and the level result lines onto the frontend's frame callbacks. Attach()
 * must come before BeforeSceneLoads(), which uses the content pointer it stores. Write() then
 * joins the recorded frames, the content ledger and the last state hash.
 */
#include "WindowRecorder.h"

#include <iostream>

#include "AppContent.h"
#include "RecordWriter.h"
#include "StateHash.h"

namespace app {

void WindowRecorder::Attach(const AppOptions& options, FrontendOptions& frontend,
                            AppContent& content) {
    _path = options.recordPath;
    _seed = options.seed;
    _content = &content;
    // The earlier callback is copied and runs first, so its input is in place before the recorder
    // looks at the scene.
    auto before = frontend.beforeTick;
    frontend.beforeTick = [this, before](engine::Scene& scene, float delta) {
        if (before)
            before(scene, delta);
        if (!_lines)
            _lines.emplace(scene);
        _lines->BeforeFrame();
        _recorder.BeforeTick(scene, delta);
    };
    auto after = frontend.afterTick;
    frontend.afterTick = [this, after](engine::Scene& scene) {
        if (after)
            after(scene);
        _lines->AfterFrame();
        // Kept every frame: the recording is written after the window and its scene are gone.
        _lastState = StateHash(scene);
    };
    frontend.saveRecording = [this] { return Write() ? _path : std::string(); };
}

void WindowRecorder::BeforeSceneLoads(engine::Scene& scene) {
    if (_begun)
        return;
    _begun = true;
    _content->Prepare(scene);
    _recorder.Begin(scene, _seed);
}

bool WindowRecorder::Write() {
    // Before the first scene load there is nothing to write, and no message is printed.
    if (!_begun)
        return false;
    // Stays empty when no frame was ticked.
    std::optional<RunOutcome> outcome;
    if (_lines)
        outcome = RunOutcome{_lines->Text(), _lastState};
    std::string error;
    if (!WriteRunRecord(_path, _recorder.Take(_content->Ledger(), outcome), error)) {
        std::cerr << "bricktrack: " << error << "\n";
        return false;
    }
    std::cerr << "bricktrack: recorded " << _recorder.Frames() << " frames to " << _path << "\n";
    return true;
}

}  // namespace app
