// Resident memory of the whole game, each run a bricktrack process of its own (headless, the
// bot playing), its peak read from the kernel's accounts when it ends:
//   largest_level_mib     the largest peak of the thirty levels played one per process
//   in_turn_mib           the peak of the thirty levels in turn in one process, as
//                         `bricktrack --headless --levels 0-29` plays them; goal < 32 MiB
//   in_turn_over_mib      in_turn - largest_level; goal <= 4 MiB
//   soak_mib              the peak of a soak of kSoakLevels levels in one game scene
//   soak_over_mib         soak - largest_level; goal <= 4 MiB
// A peak that grows with the number of levels played is memory kept per level.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kLevels = 30;
constexpr int kSoakLevels = 60;
constexpr double kMiB = 1024.0 * 1024.0;

// Runs bricktrack with `args` (its output dropped) and returns its resident peak in bytes, or
// a negative value when it could not be run or did not end well.
double PeakOfRun(const std::vector<std::string>& args) {
#ifndef BRICKTRACK_EXECUTABLE
    (void)args;
    return -1.0;  // built without the game
#else
    std::vector<std::string> all = {BRICKTRACK_EXECUTABLE, "--headless", "--content",
                                    BRICKTRACK_CONTENT_DIR};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
#ifdef __APPLE__
    return static_cast<double>(usage.ru_maxrss);  // bytes there
#else
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes
#endif
#endif
}

void BM_LevelsInTurn(benchmark::State& state) {
    double largest = 0.0;
    double inTurn = 0.0;
    double soak = 0.0;
    for (auto _ : state) {
        for (int level = 0; level < kLevels; ++level) {
            const double peak = PeakOfRun({"--levels", std::to_string(level)});
            if (peak < 0.0) {
                state.SkipWithError("a level could not be played on its own");
                return;
            }
            largest = std::max(largest, peak);
        }
        inTurn = PeakOfRun({"--levels", "0-" + std::to_string(kLevels - 1)});
        soak = PeakOfRun({"--soak", std::to_string(kSoakLevels)});
        if (inTurn < 0.0 || soak < 0.0) {
            state.SkipWithError("the levels in turn or the soak did not end well");
            return;
        }
    }
    state.counters["largest_level_mib"] = largest / kMiB;
    state.counters["in_turn_mib"] = inTurn / kMiB;
    state.counters["in_turn_over_mib"] = (inTurn - largest) / kMiB;
    state.counters["soak_mib"] = soak / kMiB;
    state.counters["soak_over_mib"] = (soak - largest) / kMiB;
}
BENCHMARK(BM_LevelsInTurn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
