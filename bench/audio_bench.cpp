// The mixer's cost per device buffer, with every heap allocation counted.
//
// The device asks for 1024 frames (about 21 ms at 48 kHz) on its own thread; mixing them must
// take a small part of that and must never touch the heap (an allocation can stall the audio
// thread behind the main thread's allocator lock).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "support/AllocationCounter.h"

namespace {

// `voices` looping voices of a one-second clip at 22050 Hz (resampled to 48 kHz), half of them
// stereo, at varied pitch: the worst a busy wall collapse gives.
void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    engine::AudioClip mono;
    mono.sampleRate = 22050;
    mono.channels = 1;
    mono.pcm16.assign(22050, 1200);
    engine::AudioClip stereo;
    stereo.sampleRate = 22050;
    stereo.channels = 2;
    stereo.format = engine::AudioClip::Format::Float32;
    stereo.pcmFloat.assign(2 * 22050, 0.01f);

    engine::Mixer mixer;
    std::vector<engine::MixVoice> list;
    for (int i = 0; i < voices; ++i) {
        engine::MixVoice v;
        v.id = static_cast<uint32_t>(i + 1);
        v.clip = i % 2 ? &stereo : &mono;
        v.volume = 0.15f;
        v.pitch = 0.99f + 0.001f * static_cast<float>(i);
        v.loop = true;
        list.push_back(v);
    }
    mixer.Submit(list);
    std::vector<float> out(2 * 1024);
    mixer.Mix(out.data(), 1024);

    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t before = bench::Allocations();
        mixer.Mix(out.data(), 1024);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_buffer"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
