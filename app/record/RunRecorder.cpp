/*
 * Builds up a RunRecord while a run is played. Begin resets it and stores the starting conditions,
 * BeforeTick appends a frame, and Take returns a copy completed with content stamps and outcome.
 */
#include "RunRecorder.h"

#include "BuildId.h"
#include "ContentLedger.h"
#include "RecordedInput.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"

namespace app {

void RunRecorder::Begin(engine::Scene& scene, uint64_t seed) {
    engine::Platform& platform = scene.System<engine::Platform>();
    // Drops the frames of an earlier run.
    _record = RunRecord{};
    _record.build = BuildId();
    _record.seed = seed;
    _record.level = platform.Application().launch.level.value_or(-1);
    _record.saved = platform.SaveStore().Values();
}

void RunRecorder::BeforeTick(engine::Scene& scene, float delta) {
    _record.frames.push_back(CaptureFrame(scene.Input(), delta));
}

RunRecord RunRecorder::Take(const ContentLedger& content, std::optional<RunOutcome> outcome) const {
    // Working on a copy lets recording continue after Take.
    RunRecord record = _record;
    record.content = content.Stamps();
    record.outcome = std::move(outcome);
    return record;
}

}  // namespace app
