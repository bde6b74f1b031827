/*
 * Checks when component hooks run and what object handles resolve to as objects are built,
 * destroyed and renewed. Probes append their label and hook name to a shared log, and the tests
 * compare whole sequences, so an extra or misplaced hook fails just as a missing one does. A
 * construction scope holds hooks back until the outermost EndConstruction, and Destroy takes
 * effect at the end of a Tick. The tests therefore tick the scene before they look for the effects
 * of a destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/TestScene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

// Appends "name:hook" for every hook it sees to a shared log.
class Probe : public Component {
    COMPONENT_TYPE(Probe)
public:
    std::vector<std::string>* log = nullptr;
    std::string label;

    // Probes without a log stay silent; the objects that Wrecker and Nested create rely on this
    // null check.
    void Note(const char* hook) {
        if (log)
            log->push_back(label + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class EarlyProbe : public Probe {
    COMPONENT_TYPE(EarlyProbe)
public:
    // A negative order places this probe ahead of plain probes in each phase of the frame,
    // whatever the order of creation.
    static constexpr int kExecutionOrder = -100;
};

// Adds a probe inside a construction scope, so its fields are set before Awake runs.
Probe& AddProbe(GameObject& o, std::vector<std::string>& log, std::string label) {
    // Without the scope, Awake and OnEnable would run while log is still null and their entries
    // would be lost. Scopes nest: if the caller has one open, the inner EndConstruction runs no
    // hooks yet.
    o.scene().BeginConstruction();
    auto* p = o.AddComponent<Probe>();
    p->log = &log;
    p->label = std::move(label);
    o.scene().EndConstruction();
    return *p;
}

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    scene.BeginConstruction();
    AddProbe(a, log, "a");
    EXPECT_TRUE(log.empty()) << "no hooks while the object is being built";
    scene.EndConstruction();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));

    log.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));

    log.clear();
    // The object takes part in one more full frame: Update and LateUpdate still run, and OnDisable
    // and OnDestroy follow at its end.
    scene.Destroy(a);
    EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
    scene.Tick(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Lifecycle, ExecutionOrderThenCreationOrder) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& o = scene.CreateObject("O");
    AddProbe(o, log, "first");
    scene.BeginConstruction();
    auto* early = o.AddComponent<EarlyProbe>();
    early->log = &log;
    early->label = "early";
    scene.EndConstruction();
    AddProbe(o, log, "second");
    // The first tick uses up the Start calls, which leaves Update and LateUpdate to compare. One
    // phase finishes for all three probes before the next begins.
    scene.Tick(0.1f);
    log.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"early:Update", "first:Update", "second:Update",
                                             "early:LateUpdate", "first:LateUpdate",
                                             "second:LateUpdate"}));
}

TEST(Lifecycle, ActivationRunsEnableAndDisableWhereActivityChanges) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    GameObject& grandchild = scene.CreateObject("Grandchild", &child.transform());
    grandchild.SetActive(false);
    AddProbe(parent, log, "p");
    AddProbe(child, log, "c");
    AddProbe(grandchild, log, "g");
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}))
        << "an inactive object is not awoken";

    log.clear();
    parent.SetActive(false);
    // The grandchild was not enabled before, so it gets no OnDisable.
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    log.clear();
    grandchild.SetActive(true);  // still below an inactive parent
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Awake comes late for the grandchild: it waits for the first time the object is active in the
    // hierarchy, and so runs after the OnEnable of its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable", "c:OnEnable", "g:Awake", "g:OnEnable"}));

    log.clear();
    auto* p = parent.GetComponent<Probe>();
    p->SetEnabled(false);
    // Setting the same state again changes nothing, so one OnDisable is logged.
    p->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable"}));
}

// Destroys itself and its sibling while the update list is being walked.
class Wrecker : public Component {
    COMPONENT_TYPE(Wrecker)
public:
    GameObject* sibling = nullptr;
    int updates = 0;
    void Update() override {
        ++updates;
        // Destruction is deferred to the end of the frame, so this component can still read
        // sibling and use its scene afterwards.
        scene().Destroy(gameObject());
        if (sibling)
            scene().Destroy(*sibling);
        // A new object made in the middle of the walk starts next frame.
        scene().CreateObject("Spawned").AddComponent<Probe>();
    }
};

TEST(Lifecycle, DestroyingSelfAndSiblingInUpdateIsSafe) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& a = scene.CreateObject("A", &root.transform());
    GameObject& b = scene.CreateObject("B", &root.transform());
    // The wrecker is created before b's probe and so updates first. Although b is already due for
    // destruction by then, it still gets its own Update and LateUpdate in that frame.
    auto* wrecker = a.AddComponent<Wrecker>();
    wrecker->sibling = &b;
    AddProbe(b, log, "b");
    engine::ObjectId aId = a.Id(), bId = b.Id();
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:Update",
                                             "b:LateUpdate", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_FALSE(scene.IsAlive(aId));
    EXPECT_FALSE(scene.IsAlive(bId));
    EXPECT_EQ(root.transform().ChildCount(), 0);
    ASSERT_NE(scene.Find("Spawned"), nullptr);
    // Walks the update lists once more, now that a and b are gone and the spawned object takes
    // part.
    scene.Tick(0.1f);
}

TEST(Lifecycle, DestroyedIdNeverResolvesAgainEvenWhenTheSlotIsReused) {
    Scene scene;
    GameObject& a = scene.CreateObject("A");
    engine::ObjectId old = a.Id();
    scene.Destroy(a);
    scene.Tick(0.1f);
    GameObject& b = scene.CreateObject("B");
    // An index alone does not identify an object. The rest of the id must differ between the two
    // lives, or the old id would resolve to b.
    EXPECT_EQ(b.Id().index, old.index) << "the slot is reused";
    EXPECT_EQ(scene.ResolveObject(old), nullptr);
    EXPECT_EQ(scene.ResolveObject(b.Id()), &b);
}

TEST(Lifecycle, RenewEndsEveryLinkToTheEarlierLife) {
    Scene scene;
    GameObject& coin = scene.CreateObject("Coin");
    GameObject& child = scene.CreateObject("Shine", &coin.transform());
    engine::Ref<engine::Transform> toCoin(coin.transform());
    engine::Ref<engine::GameObject> toChild(child);
    // The coin keeps its address but takes on a new identity, so references made earlier turn
    // false, and so does the one to its child. Its id has to be read again after this call.
    scene.Renew(coin);
    EXPECT_FALSE(toCoin);
    EXPECT_FALSE(toChild);
    EXPECT_EQ(scene.ResolveObject(coin.Id()), &coin);
}

// Builds a child object from inside its own Awake, as a level does with its finish.
class Nested : public Component {
    COMPONENT_TYPE(Nested)
public:
    GameObject* made = nullptr;
    void Awake() override {
        // This runs during the outer EndConstruction, which therefore has to cope with new objects
        // being built while it wakes earlier ones.
        scene().BeginConstruction();
        made = &scene().CreateObject("End", &transform());
        made->AddComponent<Probe>();
        scene().EndConstruction();
    }
};

TEST(Lifecycle, InstantiationInsideAwakeBuildsAndWakesTheNewObject) {
    Scene scene;
    scene.BeginConstruction();
    GameObject& level = scene.CreateObject("Level");
    auto* nested = level.AddComponent<Nested>();
    scene.EndConstruction();
    // The pointer is null until Awake has run, which happens inside the EndConstruction above.
    ASSERT_NE(nested->made, nullptr);
    EXPECT_TRUE(nested->made->GetComponent<Probe>()->HasAwoken());
    EXPECT_EQ(level.transform().GetChild(0), &nested->made->transform());
}

}  // namespace
