/*
 * Plays recorded runs again from their stored input and tells whether they still end as they did
 * when recorded. A single recording goes through refusal checks, a fresh scene filled with its
 * saved values, and then its frames one at a time with the frame deltas it stored. The text and
 * hash left at the end are checked against the recorded outcome. Along the way the state can be
 * printed or held against another build's output, which is read in full before the replay starts.
 * A folder runs the same steps for its recordings one after another, and the result codes are
 * sorted into a summary.
 */
#include "ReplayRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "AppContent.h"
#include "BuildId.h"
#include "RecordReader.h"
#include "RecordedInput.h"
#include "RunLines.h"
#include "SceneSteps.h"
#include "StateHash.h"
#include "engine/core/Scene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Platform.h"

namespace app {

namespace {

constexpr int kOk = static_cast<int>(ExitCode::Ok);
constexpr int kRefused = static_cast<int>(ExitCode::Refused);
constexpr int kDiffers = static_cast<int>(ExitCode::Differs);

// Another build's --hash-every and --objects-at output, by frame.
struct OtherBuild {
    std::map<int, std::string> hashes;
    std::map<int, std::map<std::string, std::string>> objects;  // frame -> path -> line
};

// Picks the hash and object lines out of another build's saved output and passes over everything
// else, so the whole console text can be given. If a frame's hash appears twice, the later line
// wins.
bool ReadOtherBuild(const std::string& path, OtherBuild& other, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "bricktrack: --compare: cannot read " << path << "\n";
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        int frame = 0;
        // Sixteen characters, the limit in the scans below, plus the terminating zero.
        char hash[17] = {};
        if (std::sscanf(line.c_str(), "hash: frame=%d state=%16s", &frame, hash) == 2) {
            other.hashes[frame] = hash;
        } else if (std::sscanf(line.c_str(), "object: frame=%d hash=%16s", &frame, hash) == 2) {
            // The path comes last on the line, so everything after the six characters of " path="
            // belongs to it, spaces included. The whole line is stored, to be compared as text
            // with what ObjectLine builds here.
            const size_t at = line.find(" path=");
            if (at != std::string::npos)
                other.objects[frame][line.substr(at + 6)] = line;
        }
    }
    // Object lines are optional, but without hashes there is nothing to compare frame by frame.
    if (other.hashes.empty()) {
        err << "bricktrack: --compare: " << path
            << " holds no 'hash: frame=F state=H' lines (write it with --hash-every)\n";
        return false;
    }
    return true;
}

// ReadOtherBuild parses this layout and ReportObjects compares it character by character. Changing
// the format or the order of fields makes objects differ against output written before the change.
std::string ObjectLine(int frame, const ObjectState& object) {
    return "object: frame=" + std::to_string(frame) + " hash=" + HashText(object.hash) + " " +
           object.values + " path=" + object.path;
}

// The objects whose lines differ between here and the other build at `frame`.
void ReportObjects(const engine::Scene& scene, const HashSteps& steps, int frame,
                   const OtherBuild& other, std::ostream& out) {
    const auto there = other.objects.find(frame);
    if (there == other.objects.end()) {
        out << "compare: the other build's output lists no objects at frame " << frame
            << ": write it again with --objects-at " << frame << " to see which differ\n";
        return;
    }
    // Limits what is printed, not what is counted: with 25 differing objects, 20 are shown and the
    // last line still says 25.
    constexpr int kShown = 20;
    int differing = 0;
    // A copy to cross off from: each object found here removes its path, so what remains exists
    // only in the other build. If two objects here share a path, the first takes the entry and the
    // second is reported as only here.
    std::map<std::string, std::string> left = there->second;
    for (const ObjectState& object : DescribeState(scene, steps)) {
        const std::string here = ObjectLine(frame, object);
        const auto match = left.find(object.path);
        if (match == left.end()) {
            if (++differing <= kShown)
                out << "compare: only here: " << here << "\n";
            continue;
        }
        if (match->second != here && ++differing <= kShown)
            out << "compare: " << object.path << "\n  here:  " << here
                << "\n  there: " << match->second << "\n";
        left.erase(match);
    }
    for (const auto& [path, line] : left) {
        if (++differing <= kShown)
            out << "compare: only there: " << line << "\n";
    }
    out << "compare: " << differing << " objects differ at frame " << frame << "\n";
}

// Why the recording cannot be played here, or nothing.
std::optional<std::string> Refusal(const RunRecord& record, const AppContent& content,
                                   bool anyBuild) {
    if (record.build != BuildId() && !anyBuild)
        return "recorded by build " + record.build + ", this is build " + BuildId() +
               ": it may play another game here (--any-build plays it anyway)";
    // --any-build does not waive this check: differing content refuses the recording whichever
    // build made it.
    const std::vector<std::string> changed = content.Ledger().Differences(record.content);
    if (!changed.empty()) {
        std::string list;
        for (const std::string& file : changed)
            list += (list.empty() ? "" : ", ") + file;
        return "recorded with other content: " + list;
    }
    return std::nullopt;
}

struct ReplayResult {
    int code = kOk;
    std::string lines;
    uint64_t state = 0;
};

// Plays one recording. `compare` may be null.
ReplayResult Replay(const std::string& path, const AppOptions& options, const OtherBuild* compare,
                    std::ostream& out, std::ostream& err) {
    ReplayResult result;
    RecordReadResult read = ReadRunRecord(path);
    if (!read.record) {
        err << "bricktrack: " << read.error << "\n";
        result.code = kRefused;
        return result;
    }
    const RunRecord& record = *read.record;

    // The recording's level and seed replace those from the command line, while the other options
    // stay as given.
    AppOptions start = options;
    start.level = record.level;
    start.seed = record.seed;
    start.seedGiven = true;
    start.dataDir.clear();  // the saved values come from the recording, and nothing is saved
    AppContent content(start);
    if (std::optional<std::string> refusal = Refusal(record, content, options.anyBuild)) {
        err << "bricktrack: " << path << ": " << *refusal << "\n";
        result.code = kRefused;
        return result;
    }

    engine::Scene scene(record.seed);
    content.Prepare(scene);
    engine::SaveStore& store = scene.System<engine::Platform>().SaveStore();
    // Filled after Prepare and before LoadInto, so that whatever reads the store while the scene
    // loads finds the recorded values.
    for (const auto& [key, value] : record.saved) {
        if (const auto* number = std::get_if<int32_t>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    if (!content.LoadInto(scene, start.SceneName(), err)) {
        result.code = static_cast<int>(ExitCode::ContentError);
        return result;
    }

    RunLines lines(scene);
    int frame = 0;
    bool differed = false;  // from the other build's output (--compare)
    // Applies to the per-frame hashes and the object lines; the hash of the ending does not use
    // it.
    const HashSteps steps = options.exactHash ? HashSteps::Exact() : HashSteps{};
    for (const RecordedFrame& recorded : record.frames) {
        // The lines' two calls must enclose the step, and the input must be in place before it.
        // The delta is the recorded one, not options.dt, since a different step length would lead
        // to a different run.
        lines.BeforeFrame();
        ApplyFrame(recorded, scene.Input());
        if (!StepFrame(scene, content, recorded.delta, err, [&] { lines.AfterFrame(); })) {
            result.code = static_cast<int>(ExitCode::ContentError);
            return result;
        }
        // Counted before it is used, so frames are numbered from 1: with --hash-every 30 the first
        // hash printed is that of frame 30.
        ++frame;
        const uint64_t state = StateHash(scene, steps);
        if (options.hashEvery > 0 && frame % options.hashEvery == 0)
            out << "hash: frame=" << frame << " state=" << HashText(state) << "\n";
        if (frame == options.objectsAt) {
            for (const ObjectState& object : DescribeState(scene, steps))
                out << ObjectLine(frame, object) << "\n";
        }
        if (compare && !differed) {
            // Frames the other output lacks are skipped. If it has a hash every 10 frames and the
            // plays part at frame 13, the difference is reported at frame 20.
            const auto there = compare->hashes.find(frame);
            if (there != compare->hashes.end() && there->second != HashText(state)) {
                // Only the first difference says where the plays part; the run goes on to
                // show whether its outcome parts too.
                out << "compare: first difference at frame " << frame << ": here "
                    << HashText(state) << ", there " << there->second << "\n";
                ReportObjects(scene, steps, frame, *compare, out);
                differed = true;
            }
        }
    }
    result.lines = lines.Text();
    // Hashed with the default steps even under options.exactHash, because RunBot stores the
    // outcome's hash that way and the two must be comparable.
    result.state = StateHash(scene);
    out << result.lines;
    out << "replay: frames=" << frame << " state=" << HashText(result.state);
    if (record.outcome) {
        // Both the text and the state must match: equal result lines over a different final state
        // still count as a difference.
        const bool same =
            record.outcome->resultLine == result.lines && record.outcome->stateHash == result.state;
        if (same) {
            out << " (same as recorded)\n";
        } else {
            out << " (differs from the recording: it ended with state "
                << HashText(record.outcome->stateHash) << " and "
                << (record.outcome->resultLine == result.lines
                        ? "the same lines"
                        : "the lines\n" + record.outcome->resultLine)
                << ")\n";
            result.code = kDiffers;
        }
    } else {
        out << "\n";
    }
    // A difference from the other build sets the code even when the ending matches the recording.
    if (compare && differed)
        result.code = kDiffers;
    else if (compare)
        out << "compare: the same at each of the " << compare->hashes.size()
            << " frames the other build gives\n";
    out << std::flush;
    return result;
}

// Every .run file of a folder, each checked against how it ended when recorded.
int ReplayFolder(const std::string& folder, const AppOptions& options, std::ostream& out,
                 std::ostream& err) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".run")
            files.push_back(entry.path().string());
    }
    if (error || files.empty()) {
        err << "bricktrack: --replay: " << folder << " holds no .run files\n";
        return kRefused;
    }
    // Comparing lengths first works on whole paths because the files share the same folder prefix.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        // Level2 before Level10.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    int same = 0;
    std::vector<std::string> changed, refused;
    for (const std::string& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        // No comparison is passed, so --compare has no effect on a folder. A recording that fails
        // does not stop the ones after it.
        const ReplayResult result = Replay(file, options, nullptr, out, err);
        if (result.code == kOk)
            ++same;
        else
            (result.code == kDiffers ? changed : refused).push_back(name);
    }
    auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += " " + name;
        return text;
    };
    out << "runs: replayed=" << files.size() << " same=" << same << " changed=" << changed.size()
        << " refused=" << refused.size() << "\n";
    if (!changed.empty())
        out << "runs: these play differently now:" << list(changed)
            << "\n  when the change is meant, record them again: scripts/record-runs\n";
    if (!refused.empty())
        out << "runs: these could not be replayed (the reasons are above):" << list(refused)
            << "\n";
    // A refused recording also makes the folder return kDiffers, so kOk means that every file was
    // replayed and matched.
    const bool allSame = changed.empty() && refused.empty();
    return allSame ? kOk : kDiffers;
}

}  // namespace

int RunReplay(const AppOptions& options, std::ostream& out, std::ostream& err) {
    // With the error code, a path that cannot be examined does not throw; it counts as no folder
    // and goes on to Replay as a file.
    std::error_code error;
    if (std::filesystem::is_directory(options.replayPath, error))
        return ReplayFolder(options.replayPath, options, out, err);
    OtherBuild other;
    if (!options.comparePath.empty() && !ReadOtherBuild(options.comparePath, other, err))
        return static_cast<int>(ExitCode::Usage);
    return Replay(options.replayPath, options, options.comparePath.empty() ? nullptr : &other, out,
                  err)
        .code;
}

}  // namespace app
