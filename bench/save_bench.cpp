// One Save of a store shaped like the game's progress (nine keys), with its two file syncs:
// the cost the game pays when it goes to the background.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/save/SaveStore.h"

namespace {

void SaveOfNineKeys(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "bricktrack-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::SaveStore store(folder);
        for (const char* key : {"LEVEL", "SESSIONS", "CURRENCY", "SOUNDON", "MUSICON",
                                "DEVICESUPPORTSHAPTIC", "VIBRATIONON"}) {
            store.SetInt(key, 12345);
        }
        store.SetString("TIME", "-8584937492837493827");
        store.SetString("RATEUSAPPEARED", "true");
        for (auto _ : state)
            benchmark::DoNotOptimize(store.Save());
    }
    std::filesystem::remove_all(folder);
}

// Real time: the syncs wait on the device, not the CPU.
BENCHMARK(SaveOfNineKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
