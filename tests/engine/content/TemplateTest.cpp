/*
 * Checks how templates turn into objects, both as instances written in a scene and through
 * Instantiate or a factory called from code. The fixture adds four template files, and each test
 * builds from them and then walks the hierarchy by child name. Many checks compare two instances,
 * or an instance with its template, to show that overrides stay where they were written. Links get
 * special care, because their paths start at a different place depending on which file wrote them.
 * Markers and the Spawner log their hooks, which shows when instances wake.
 */
#include <glm/gtc/epsilon.hpp>

#include "ContentTestKit.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Returns only direct children, in sibling order, so tests can check order and membership
// together.
std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (Transform* child : object.transform().Children()) {
        names.push_back(child->gameObject().Name());
    }
    return names;
}

// The descendant at a path of child names ("Panel/Label"); fails the test when missing.
GameObject& At(GameObject& root, std::initializer_list<std::string_view> path) {
    // A pointer, because it moves down one level per step and a reference could not be reseated.
    // An empty path returns the root itself.
    GameObject* current = &root;
    for (std::string_view step : path) {
        GameObject* next = nullptr;
        // The first child with the name wins, so a later sibling of the same name cannot be
        // reached this way.
        for (Transform* child : current->transform().Children()) {
            if (child->gameObject().Name() == step) {
                next = &child->gameObject();
                break;
            }
        }
        // ASSERT_NE would not compile here, since it returns without a value. The failure is
        // recorded instead, and the deepest object reached is returned so the caller still has a
        // valid reference.
        EXPECT_NE(next, nullptr) << "no child '" << step << "' under " << current->Name();
        if (!next)
            return *current;
        current = next;
    }
    return *current;
}

// A gate with a panel, a label and a nested bolt instance; its links are paths from its root.
class TemplateTest : public ContentFixture {
protected:
    TemplateTest() {
        files->Add("templates/Bolt.json", R"({"name": "Bolt",
            "components": [{"type": "Probe", "label": "bolt"}], "children": [{"name": "Tip"}]})");
        // Paths leave out the root's own name, and "" means the root itself, which a scene's
        // top-level link may not use. Bolt is nested by reference, yet "Bolt/Tip" can reach inside
        // it.
        files->Add("templates/Gate.json", R"({"name": "Gate", "scale": 1.5,
            "components": [
              {"type": "Probe", "count": 1, "label": "gate"},
              {"type": "Linker", "object": "Panel/Label", "anchor": "", "counter": "Panel",
               "path": ["Bolt/Tip"]}],
            "children": [
              {"name": "Panel", "components": [{"type": "Counter", "total": 10}],
               "children": [{"name": "Label", "components": [{"type": "Probe", "label": "x1"}]}]},
              {"template": "templates/Bolt", "position": [0, 2, 0]}
            ]})");
        files->Add("templates/Finish.json", R"({"name": "Finish",
            "components": [{"type": "Marker"}],
            "children": [{"name": "Flag", "components": [{"type": "Marker"}]}]})");
        // Level names Finish as an asset rather than a child, so Finish appears only when the
        // Spawner's Awake instantiates it.
        files->Add("templates/Level.json", R"({"name": "Level",
            "components": [{"type": "Spawner", "child": "templates/Finish", "at": [0, 0, 50]}],
            "children": [{"name": "Road", "components": [{"type": "Marker"}]}]})");
    }
};

TEST_F(TemplateTest, InstancesTakeOverridesWithoutChangingTheTemplate) {
    // An entry whose type the target already has changes that component, as with Probe; a type it
    // lacks is added, as with Marker here and Linker on Panel.
    auto roots = LoadOk(R"({"objects": [{"name": "Track", "children": [
        {"template": "templates/Gate", "name": "Gate2", "position": [5, 0, 0],
         "components": [{"type": "Probe", "count": 2}, {"type": "Marker"}],
         "overrides": {
           "Panel/Label": {"active": false, "components": [{"type": "Probe", "label": "x2"}]},
           "Panel": {"components": [{"type": "Linker", "anchor": "Track",
                                     "object": "Track/Gate2/Panel", "counter": "Track/Gate2/Panel",
                                     "path": ["Track"]}]}
         },
         "children": [{"name": "Extra"}]},
        {"template": "templates/Gate"}
    ]}]})");
    ASSERT_EQ(roots.size(), 1u);
    GameObject& track = *roots[0];
    // The second instance gives no name, so it takes "Gate" from the template's root.
    ASSERT_THAT(ChildNames(track), ElementsAre("Gate2", "Gate"));
    GameObject& gate2 = At(track, {"Gate2"});
    GameObject& gate = At(track, {"Gate"});

    // Root: renamed, moved, one field overridden (the others kept), a component added, a
    // child added after the template's own.
    EXPECT_EQ(gate2.transform().LocalPosition(), glm::vec3(5, 0, 0));
    // The scene sets a position but no scale, so the template's 1.5 has to survive the move.
    EXPECT_EQ(gate2.transform().LocalScale(), glm::vec3(1.5f));
    EXPECT_EQ(gate2.GetComponent<Probe>()->count, 2);
    EXPECT_EQ(gate2.GetComponent<Probe>()->label, "gate");
    EXPECT_NE(gate2.GetComponent<Marker>(), nullptr);
    EXPECT_THAT(ChildNames(gate2), ElementsAre("Panel", "Bolt", "Extra"));

    // Overrides by path.
    GameObject& label2 = At(gate2, {"Panel", "Label"});
    EXPECT_FALSE(label2.ActiveSelf());
    EXPECT_EQ(label2.GetComponent<Probe>()->label, "x2");
    // Adding a Linker to Panel must leave the Counter that the template put there as it was.
    EXPECT_EQ(At(gate2, {"Panel"}).GetComponent<Counter>()->total, 10);

    // Links the template wrote are paths from this instance's root...
    auto* rootLinker = gate2.GetComponent<Linker>();
    // Label was switched off by an override, but an inactive object can still be the target of a
    // link.
    EXPECT_EQ(rootLinker->object.Get(), &label2);
    EXPECT_EQ(rootLinker->anchor, &gate2.transform());
    EXPECT_EQ(rootLinker->counter.Get(), At(gate2, {"Panel"}).GetComponent<Counter>());
    ASSERT_EQ(rootLinker->path.size(), 1u);
    EXPECT_EQ(rootLinker->path[0].Get(), &At(gate2, {"Bolt", "Tip"}).transform());
    // ...while links written in the scene's overrides are paths from the scene's top.
    auto* panelLinker = At(gate2, {"Panel"}).GetComponent<Linker>();
    ASSERT_NE(panelLinker, nullptr);
    // "Track" lies outside the template, so this link can only resolve from the top of the scene.
    EXPECT_EQ(panelLinker->anchor, &track.transform());
    EXPECT_TRUE(panelLinker->linkedBeforeAwake);

    // The nested instance keeps its own placement and fields.
    EXPECT_EQ(At(gate2, {"Bolt"}).transform().LocalPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(At(gate2, {"Bolt"}).GetComponent<Probe>()->label, "bolt");

    // A plain instance next to it has the template's values and its own links.
    EXPECT_EQ(gate.GetComponent<Probe>()->count, 1);
    // Only the template's Probe and Linker: the Marker added to Gate2 must not reach this
    // instance.
    EXPECT_EQ(gate.Components().size(), 2u);
    EXPECT_TRUE(At(gate, {"Panel", "Label"}).ActiveSelf());
    EXPECT_EQ(At(gate, {"Panel", "Label"}).GetComponent<Probe>()->label, "x1");
    EXPECT_EQ(gate.GetComponent<Linker>()->object.Get(), &At(gate, {"Panel", "Label"}));
    EXPECT_THAT(ChildNames(gate), ElementsAre("Panel", "Bolt"));
}

TEST_F(TemplateTest, InstantiateUnderAParentPlacesTheRootAtAWorldPose) {
    const engine::Template& gateTemplate = TemplateOk("templates/Gate");
    // Gate, Panel, Label, Bolt and Tip: the objects of the nested template are counted too.
    EXPECT_EQ(gateTemplate.ObjectCount(), 5u);
    GameObject& parent = scene.CreateObject("Parent");
    // The parent is moved and turned so that a local pose could not pass for a world one: taken as
    // local, (1, 2, 3) would end up at (13, 2, -1).
    parent.transform().SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));

    GameObject& gate =
        gateTemplate.Instantiate(scene, &parent.transform(), {1, 2, 3}, engine::Euler(0, 180, 0));
    EXPECT_EQ(gate.transform().Parent(), &parent.transform());
    EXPECT_TRUE(Near(gate.transform().Position(), {1, 2, 3}));
    // A world yaw of 180 looks along -Z; added to the parent's 90 it would look along -X.
    EXPECT_TRUE(Near(gate.transform().Forward(), {0, 0, -1}));
    EXPECT_EQ(gate.transform().LocalScale(), glm::vec3(1.5f));  // the template's scale stays
    // Children keep their local placement under the moved root.
    Transform& bolt = At(gate, {"Bolt"}).transform();
    // The root's scale applies to the offset: 2 * 1.5 = 3 above y = 2 puts the bolt at (1, 5, 3).
    EXPECT_TRUE(Near(bolt.Position(), gate.transform().TransformPoint({0, 2, 0})));
    EXPECT_TRUE(gate.GetComponent<Linker>()->linkedBeforeAwake);
}

TEST_F(TemplateTest, FactoryBuildsParkedInstancesThatWakeWhenActivated) {
    engine::Template::Factory make = TemplateOk("templates/Finish").MakeFactory();
    GameObject& pool = scene.CreateObject("Pool");
    GameObject& parked = make(scene, &pool.transform());
    EXPECT_EQ(parked.transform().Parent(), &pool.transform());
    EXPECT_FALSE(parked.ActiveSelf());
    // The pool is active, so it is the instance's own inactive state that holds back its hooks and
    // its child's.
    EXPECT_TRUE(JournalLines().empty());

    // The first activation runs the Awake calls that were put off, each followed by its own
    // Enable, parent before child.
    parked.SetActive(true);
    EXPECT_THAT(JournalLines(),
                ElementsAre("Awake Finish", "Enable Finish", "Awake Flag", "Enable Flag"));
}

TEST_F(TemplateTest, ATemplateInstantiatedFromAwakeIsBuiltAndAwakeBeforeItReturns) {
    auto roots = LoadOk(R"({"objects": [{"template": "templates/Level"}]})");
    GameObject& level = *roots[0];
    auto* spawner = level.GetComponent<Spawner>();
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->Name(), "Finish");
    // Road was built with the level, before any Awake, so the finish made in Awake lands after it.
    EXPECT_THAT(ChildNames(level), ElementsAre("Road", "Finish"));
    EXPECT_TRUE(Near(spawner->spawned->transform().Position(), {0, 0, 50}));
    // The finish is awake inside the level's Awake; the level's own children wake after.
    EXPECT_THAT(JournalLines(),
                ElementsAre("Awake Level", "Awake Finish", "Enable Finish", "Awake Flag",
                            "Enable Flag", "Spawned Level", "Awake Road", "Enable Road"));
}

TEST_F(TemplateTest, ATemplateFileMayBeAVariantOfAnother) {
    // The variant's root is itself an instance of Gate, so it takes a name and overrides just as
    // an instance in a scene does.
    files->Add("templates/RedGate.json", R"({"template": "templates/Gate", "name": "RedGate",
        "overrides": {"Panel/Label": {"components": [{"type": "Probe", "label": "red"}]}}})");
    GameObject& red = TemplateOk("templates/RedGate").Instantiate(scene);
    EXPECT_EQ(red.Name(), "RedGate");
    EXPECT_EQ(At(red, {"Panel", "Label"}).GetComponent<Probe>()->label, "red");
    // The link still resolves although the root is now called RedGate, because its path starts
    // below the root.
    EXPECT_EQ(red.GetComponent<Linker>()->object.Get(), &At(red, {"Panel", "Label"}));
    // Panel is Gate's first child and Label is Panel's first, so this reads Label's text from a
    // fresh Gate; "x1" shows the variant did not alter the template it builds on.
    EXPECT_EQ(TemplateOk("templates/Gate")
                  .Instantiate(scene)
                  .transform()
                  .GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<Probe>()
                  ->label,
              "x1");
}

TEST_F(TemplateTest, TemplatesAreReadOnceAndBuiltFromTheirParsedForm) {
    const engine::Template& first = TemplateOk("templates/Bolt");
    // Replaces the file after it was loaded; the same address and the old root name below show
    // that the first parse is kept.
    files->Add("templates/Bolt.json", R"({"name": "Changed"})");
    EXPECT_EQ(&TemplateOk("templates/Bolt"), &first);
    EXPECT_EQ(first.Instantiate(scene).Name(), "Bolt");
    // A template is named by its content path, while the object it builds is named by the file's
    // "name" key.
    EXPECT_EQ(first.Name(), "templates/Bolt");
}

}  // namespace
}  // namespace content_test
