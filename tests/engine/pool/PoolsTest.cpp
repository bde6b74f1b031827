/*
 * Exercises the pool system through its whole cycle: building instances, parking them inactive
 * under an object named after the pool, handing them out and taking them back. The tests share a
 * fixture whose factory numbers its instances and attaches a hook-counting probe, so reuse,
 * rebuilding and activation order can be read from names and counters. Several tests destroy
 * objects and then step a frame, because destruction takes effect later than the call and the pool
 * has to give correct answers both before and after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/pool/Pools.h"
#include "support/TestScene.h"

namespace {

using engine::GameObject;
using engine::Pools;
using engine::Ref;
using engine::Scene;
using engine::Transform;

// Counts its hooks and notes where its object stood when it was enabled.
class Probe : public engine::Component {
    COMPONENT_TYPE(Probe)
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    glm::vec3 enabledAt{0.0f};
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Sampled inside the hook, so a pool that enabled an object first and moved it afterwards
        // would leave the old position here.
        enabledAt = transform().Position();
    }
    void OnDisable() override { ++disables; }
};

// A scene with the "Generic" pool holding "Coin", two preloaded. Coins are numbered in the
// order they are built, so a test can tell instances apart without trusting addresses.
struct CoinPool {
    Scene scene;
    Pools& pools = scene.System<Pools>();
    int built = 0;

    explicit CoinPool(int preload = 2) {
        pools.CreatePool("Generic");
        pools.AddPrefab(
            "Generic", "Coin",
            [this](Scene& s, Transform* parent) -> GameObject& {
                GameObject& coin = s.CreateObject("Coin" + std::to_string(++built), parent);
                // Deactivated before the probe is added, so a coin waiting in the pool has not run
                // Awake; the preload test checks for zero.
                coin.SetActive(false);
                coin.AddComponent<Probe>();
                return coin;
            },
            preload);
    }
    Transform* Spawn(glm::vec3 at = {0, 0, 0}, Transform* parent = nullptr) {
        // glm takes w first, so this quaternion is the identity rotation.
        return pools.Spawn("Generic", "Coin", at, glm::quat(1, 0, 0, 0), parent);
    }
    static Probe& ProbeOf(Transform* t) { return *t->gameObject().GetComponent<Probe>(); }
};

TEST(Pools, PreloadBuildsParkedInactiveInstances) {
    CoinPool pool(3);
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 3);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 3);
    GameObject* parking = pool.scene.Find("Generic");
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->transform().Parent(), nullptr);
    ASSERT_EQ(parking->transform().ChildCount(), 3);
    for (Transform* coin : parking->transform().Children()) {
        EXPECT_FALSE(coin->gameObject().ActiveInHierarchy());
        EXPECT_EQ(CoinPool::ProbeOf(coin).awakes, 0);
        EXPECT_FALSE(pool.pools.IsSpawned(*coin));
    }
}

TEST(Pools, SpawnAfterDespawnReusesTheObjectInANewLife) {
    CoinPool pool(1);
    Transform* first = pool.Spawn({1, 2, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool.pools.IsSpawned(*first));
    EXPECT_EQ(first->Parent(), nullptr);
    Probe& probe = CoinPool::ProbeOf(first);
    EXPECT_EQ(probe.enables, 1);
    EXPECT_EQ(probe.enabledAt, glm::vec3(1, 2, 3)) << "placed before it was enabled";

    const engine::ObjectId oldId = first->gameObject().Id();
    Ref<GameObject> oldLife(first->gameObject());
    Ref<Probe> oldProbe(probe);
    pool.pools.Despawn("Generic", *first);
    EXPECT_EQ(probe.disables, 1);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_EQ(first->Parent(), &pool.scene.Find("Generic")->transform());
    EXPECT_FALSE(pool.pools.IsSpawned(*first));

    Transform* second = pool.Spawn({4, 5, 6});
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool.built, 1);
    // Same slot, new generation: the pool reuses the object but gives it a fresh identity, so
    // references kept from the first life resolve to null although the address is the same.
    EXPECT_EQ(second->gameObject().Id().index, oldId.index);
    EXPECT_NE(second->gameObject().Id().generation, oldId.generation);
    EXPECT_EQ(oldLife.Get(), nullptr);
    EXPECT_EQ(oldProbe.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(second->gameObject()).Get(), &second->gameObject());
    EXPECT_EQ(probe.awakes, 1);
    EXPECT_EQ(probe.enables, 2);
    EXPECT_EQ(probe.enabledAt, glm::vec3(4, 5, 6));
}

TEST(Pools, GrowsBeyondThePreloadQuietly) {
    CoinPool pool(2);
    engine::LogCapture log;
    std::vector<Transform*> out;
    // Two spawns use up the preload and the other three have to build, giving 5 instances.
    for (int i = 0; i < 5; ++i)
        out.push_back(pool.Spawn());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 5);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 0);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_NE(out[i], nullptr);
        EXPECT_TRUE(out[i]->gameObject().ActiveInHierarchy());
        for (size_t k = 0; k < i; ++k)
            EXPECT_NE(out[i], out[k]);
    }
    for (Transform* t : out)
        pool.pools.Despawn("Generic", *t);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 5);
}

TEST(Pools, DespawningWhatIsNotOutIsIgnoredWithOneLine) {
    CoinPool pool(1);
    Transform* coin = pool.Spawn();
    pool.pools.CreatePool("Effects");
    pool.pools.Despawn("Generic", *coin);
    Probe& probe = CoinPool::ProbeOf(coin);

    struct Case {
        const char* name;
        const char* pool;
        Transform* object;
    };
    Transform& stranger = pool.scene.CreateObject("Stranger").transform();
    // Two of the cases pass the parked coin and one an object the pool did not build. Each must
    // log a single line and change nothing, since a second free entry would hand one coin to two
    // callers.
    for (const Case& c :
         {Case{"already parked", "Generic", coin}, Case{"never pooled", "Generic", &stranger},
          Case{"unknown pool", "Nowhere", coin}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        pool.pools.Despawn(c.pool, *c.object);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count("despawn ignored"), 1);
        EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 1) << "no second free entry";
    }
    EXPECT_EQ(probe.disables, 1);
    EXPECT_TRUE(stranger.gameObject().ActiveSelf());
    EXPECT_EQ(stranger.Parent(), nullptr);

    // Out of "Generic" is not out of "Effects".
    Transform* again = pool.Spawn();
    {
        engine::LogCapture log;
        pool.pools.Despawn("Effects", *again);
        EXPECT_EQ(log.Count("despawn ignored"), 1);
    }
    EXPECT_TRUE(pool.pools.IsSpawned(*again));

    // The single free entry means two spawns get two objects.
    pool.pools.Despawn("Generic", *again);
    // The first spawn takes the parked coin and the second has to build, so built reaches 2. With
    // a duplicate entry both would get the same object and built would stay at 1.
    Transform* a = pool.Spawn();
    Transform* b = pool.Spawn();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.built, 2);
}

TEST(Pools, AnInstanceDestroyedWhileOutIsNeverHandedOutAgain) {
    CoinPool pool(2);
    Transform& brick = pool.scene.CreateObject("Brick").transform();
    Transform* coin = pool.Spawn({0, 0, 0}, &brick);
    const std::string lostName = coin->gameObject().Name();
    // Destroying the parent takes the spawned coin along without any call to the pool. After the
    // frame step the count falls from 2 to 1, leaving just the parked coin.
    pool.scene.Destroy(brick.gameObject());
    testing_support::StepFrames(pool.scene, 1);
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 1);

    // The first round reuses the parked coin and the next two build, which makes 3.
    for (int i = 0; i < 3; ++i) {
        Transform* next = pool.Spawn();
        EXPECT_NE(next->gameObject().Name(), lostName);
        EXPECT_TRUE(next->gameObject().ActiveInHierarchy());
    }
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 3);
}

TEST(Pools, DyingInstancesAreNeverHandedOut) {
    // Game code may destroy a coin and hand it back in the same frame, or destroy one that is
    // parked; either way the pool must not give it out before or after it is freed.
    CoinPool pool(2);
    Transform* coin = pool.Spawn();
    const std::string despawnedWhileDying = coin->gameObject().Name();
    // The object is still reachable after Destroy in the same frame, so it can be handed back; the
    // parked count must stay at the one untouched coin.
    pool.scene.Destroy(coin->gameObject());
    pool.pools.Despawn("Generic", *coin);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 1);

    // The only coin still free is now destroyed in place, so the next spawn has to build a third.
    Transform* parked = pool.scene.Find("Generic")->transform().GetChild(0);
    const std::string destroyedWhileParked = parked->gameObject().Name();
    pool.scene.Destroy(parked->gameObject());
    Transform* sameFrame = pool.Spawn();
    EXPECT_NE(sameFrame->gameObject().Name(), despawnedWhileDying);
    EXPECT_NE(sameFrame->gameObject().Name(), destroyedWhileParked);
    pool.pools.Despawn("Generic", *sameFrame);
    testing_support::StepFrames(pool.scene, 1);

    // Three were built and two destroyed, which leaves the one that was returned.
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 1);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 1);
    EXPECT_EQ(pool.scene.Find("Generic")->transform().ChildCount(), 1);
    for (int i = 0; i < 2; ++i) {
        const std::string& name = pool.Spawn()->gameObject().Name();
        EXPECT_NE(name, despawnedWhileDying);
        EXPECT_NE(name, destroyedWhileParked);
    }
}

// Despawns its own object when its object is destroyed, as a coin's cleanup might.
class DespawnOnDestroy : public engine::Component {
    COMPONENT_TYPE(DespawnOnDestroy)
public:
    Pools* pools = nullptr;
    void OnDestroy() override { pools->Despawn("Generic", transform()); }
};

TEST(Pools, DespawnFromADestroyHookIsSafe) {
    CoinPool pool(1);
    Transform& brick = pool.scene.CreateObject("Brick").transform();
    Transform* coin = pool.Spawn({0, 0, 0}, &brick);
    coin->gameObject().AddComponent<DespawnOnDestroy>()->pools = &pool.pools;
    // The hook runs while the brick's subtree is being torn down, so its Despawn must not move the
    // dying coin under the parking object; the child count of 0 checks that.
    pool.scene.Destroy(brick.gameObject());
    testing_support::StepFrames(pool.scene, 1);
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 0);
    EXPECT_EQ(pool.scene.Find("Generic")->transform().ChildCount(), 0);
    EXPECT_NE(pool.Spawn(), nullptr);
}

TEST(Pools, UnloadingTheSceneEmptiesThePoolButKeepsItUsable) {
    CoinPool pool(2);
    Transform* out = pool.Spawn();
    out->gameObject().DontDestroyOnLoad();  // survives, still out of the pool
    // The parking object goes with the scene, together with the one coin still in it. The
    // surviving coin remains counted as an instance, so 2 becomes 1.
    pool.scene.UnloadSceneObjects();
    EXPECT_EQ(pool.scene.Find("Generic"), nullptr);
    EXPECT_EQ(pool.pools.InstanceCount("Generic", "Coin"), 1);
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 0);

    Transform* fresh = pool.Spawn();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, out);
    pool.pools.Despawn("Generic", *out);
    EXPECT_EQ(out->Parent(), &pool.scene.Find("Generic")->transform()) << "a new parking object";
    EXPECT_EQ(pool.pools.ParkedCount("Generic", "Coin"), 1);
}

TEST(Pools, SpawnUnderAParentTakesWorldPositionAndRotation) {
    CoinPool pool(1);
    Transform& parent = pool.scene.CreateObject("Chest").transform();
    // Position, rotation and scale all differ from the identity, so treating the spawn arguments
    // as local values would put the coin somewhere else.
    parent.SetPosition({10, 0, 5});
    parent.SetRotation(engine::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});

    const glm::quat rotation = engine::Euler(0, 45, 0);
    Transform* coin = pool.pools.Spawn("Generic", "Coin", {1, 2, 3}, rotation, &parent);
    EXPECT_EQ(coin->Parent(), &parent);
    EXPECT_LT(glm::distance(coin->Position(), glm::vec3(1, 2, 3)), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(coin->Rotation(), rotation)), 1.0f - 1e-5f);
    EXPECT_LT(glm::distance(CoinPool::ProbeOf(coin).enabledAt, glm::vec3(1, 2, 3)), 1e-4f);

    // Spawned under an inactive parent it is out, but asleep until the parent wakes.
    Transform& hidden = pool.scene.CreateObject("Hidden").transform();
    hidden.gameObject().SetActive(false);
    Transform* asleep = pool.Spawn({0, 0, 0}, &hidden);
    EXPECT_TRUE(pool.pools.IsSpawned(*asleep));
    EXPECT_FALSE(asleep->gameObject().ActiveInHierarchy());
    // Waking the parent brings the coin's only enable; had the spawn run the hook as well, the
    // count would be 2.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(CoinPool::ProbeOf(asleep).enables, 1);
}

TEST(Pools, UnknownNamesAreErrorsThatNameThem) {
    CoinPool pool(0);
    struct Case {
        const char* pool;
        const char* object;
        const char* says;
    };
    // Both names have to be in the single line, so that a mistyped spawn can be traced from the
    // log alone.
    for (const Case& c :
         {Case{"Nowhere", "Coin", "no such pool"}, Case{"Generic", "Gem", "no such template"}}) {
        engine::LogCapture log;
        EXPECT_EQ(pool.pools.Spawn(c.pool, c.object, {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.pool), std::string::npos);
        EXPECT_NE(log.Lines()[0].find(c.object), std::string::npos);
        EXPECT_TRUE(log.Contains(c.says));
    }

    engine::LogCapture log;
    auto factory = [](Scene& s, Transform* parent) -> GameObject& {
        return s.CreateObject("X", parent);
    };
    // The first call must not create the missing pool as a side effect, and the second must report
    // the name that is already taken.
    pool.pools.AddPrefab("Nowhere", "Coin", factory);
    pool.pools.AddPrefab("Generic", "Coin", factory);
    EXPECT_TRUE(log.Contains("no such pool"));
    EXPECT_TRUE(log.Contains("already has a template named 'Coin'"));
    EXPECT_FALSE(pool.pools.HasPool("Nowhere"));
}

}  // namespace
