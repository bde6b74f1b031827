// The currency counter's text, with every heap allocation counted.
//
// The counter is rewritten whenever coins land, often many times a frame at the finish; the
// short-scale tables are built once, so a call may allocate at most its result string (and
// texts as short as "999.9 K" fit in the string's own buffer).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <string>

#include "game/ui/ShortScaleString.h"

namespace {

// Counter texts for amounts from a few coins to far past the symbol table, as the game calls it.
void ShortScaleCurrency(benchmark::State& state, bool useSymbol) {
    const game::NumberCulture culture = game::NumberCulture::English();
    const double amounts[] = {7, 999, 1500, 1999.99, 12345678, 2.5e15, 1e36, -1550};
    size_t allocations = 0;
    size_t calls = 0;
    for (auto _ : state) {
        const size_t before = bench::Allocations();
        for (double amount : amounts) {
            std::string text =
                game::ShortScaleString::ParseDouble(amount, 1, 1000, useSymbol, culture);
            benchmark::DoNotOptimize(text.data());
        }
        allocations += bench::Allocations() - before;
        calls += std::size(amounts);
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

void BM_ShortScaleSymbols(benchmark::State& state) {
    ShortScaleCurrency(state, true);
}
void BM_ShortScaleNames(benchmark::State& state) {
    ShortScaleCurrency(state, false);
}

BENCHMARK(BM_ShortScaleSymbols);
BENCHMARK(BM_ShortScaleNames);

}  // namespace

BENCHMARK_MAIN();
