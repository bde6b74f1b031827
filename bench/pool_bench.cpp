// Spawning and despawning from a warmed pool, with every heap allocation counted.
//
// Coins, explosions and sparks go through the pools many times a second while a wall falls
// apart; once a pool has built enough instances, a round trip must not touch the heap.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"

namespace {

// Stands in for a coin's behaviour: work in OnEnable/OnDisable as the game's do.
class Spinner : public engine::Component {
    COMPONENT_TYPE(Spinner)
public:
    float angle = 0.0f;
    void OnEnable() override { angle = 0.0f; }
    void OnDisable() override { angle = 1.0f; }
    void Update() override { angle += 1.0f; }
};

engine::GameObject& BuildCoin(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& coin = scene.CreateObject("Coin", parent);
    coin.SetActive(false);
    coin.AddComponent<Spinner>();
    scene.CreateObject("Mesh", &coin.transform());  // coins carry a visual child
    return coin;
}

// Spawns `batch` coins (under `parent`, or at the root) and despawns them again per
// iteration.
void SpawnDespawn(benchmark::State& state, bool underParent) {
    const int batch = static_cast<int>(state.range(0));
    engine::Scene scene;
    auto& pools = scene.System<engine::Pools>();
    pools.CreatePool("Generic");
    pools.AddPrefab("Generic", "Coin", BuildCoin, batch);
    engine::Transform* parent = underParent ? &scene.CreateObject("Wall").transform() : nullptr;

    std::vector<engine::Transform*> out(static_cast<size_t>(batch));
    auto roundTrip = [&] {
        for (int i = 0; i < batch; ++i) {
            glm::vec3 at(static_cast<float>(i), 1.0f, 0.0f);
            out[static_cast<size_t>(i)] =
                pools.Spawn("Generic", "Coin", at, glm::quat(1, 0, 0, 0), parent);
        }
        for (engine::Transform* t : out)
            pools.Despawn("Generic", *t);
    };
    // Warm-up: one round trip and a frame, so lists reach their working size and every
    // component has started.
    roundTrip();
    scene.Tick(1.0f / 30.0f);

    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::Allocations();
        roundTrip();
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * batch);
}

void BM_PoolSpawnDespawnWarm(benchmark::State& state) {
    SpawnDespawn(state, false);
}
void BM_PoolSpawnDespawnUnderParentWarm(benchmark::State& state) {
    SpawnDespawn(state, true);
}

BENCHMARK(BM_PoolSpawnDespawnWarm)->Arg(1)->Arg(64);
BENCHMARK(BM_PoolSpawnDespawnUnderParentWarm)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
