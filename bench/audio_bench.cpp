// The mixer's cost per device buffer, with every heap allocation counted.
//
// The device asks for 1024 frames (about 21 ms at 48 kHz) on its own thread; mixing them must
// take a small part of that and must never touch the heap (an allocation can stall the audio
// thread behind the main thread's allocator lock).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

std::atomic<size_t> gAllocations{0};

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

    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = gAllocations.load(std::memory_order_relaxed);
        mixer.Mix(out.data(), 1024);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_buffer"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

// Kept out of line: GCC otherwise inlines the pair into callers and mistakes malloc/free
// for mismatched new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
