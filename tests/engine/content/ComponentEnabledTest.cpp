/*
 * Loads small in-memory scenes and checks how a component entry's "enabled" and "fields" keys
 * shape the component that gets built. Marker components write their hooks to the scene's journal,
 * so the tests can compare a component's state flags with the hooks that really ran. The failing
 * loads compare the complete error text, so rewording a loader message means changing it here too.
 */
#include "ContentTestKit.h"

namespace content_test {
namespace {

using ::testing::ElementsAre;

class ComponentEnabledTest : public ContentFixture {};

// "enabled": false builds the component switched off: it wakes with its object but gets no
// OnEnable until code enables it; an instance may switch a template's component either way.
TEST_F(ComponentEnabledTest, AComponentMayStartSwitchedOffAndInstancesOverrideIt) {
    files->Add("templates/Gate.json", R"({"name": "Gate", "components": [
        {"type": "Marker", "enabled": false}, {"type": "Counter"}]})");
    auto roots = LoadOk(R"({"objects": [
        {"name": "Off", "components": [{"type": "Marker", "enabled": false}]},
        {"name": "Plain", "template": "templates/Gate"},
        {"name": "On", "template": "templates/Gate",
         "components": [{"type": "Marker", "enabled": true}]}]})");
    ASSERT_EQ(roots.size(), 3u);
    // Plain's Marker takes "enabled": false from the template, while On's entry overrides it with
    // true, so On has the one Enable line.
    EXPECT_THAT(JournalLines(), ElementsAre("Awake Off", "Awake Plain", "Awake On", "Enable On"));

    auto* off = roots[0]->GetComponent<Marker>();
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_TRUE(off->HasAwoken());
    EXPECT_FALSE(roots[1]->GetComponent<Marker>()->IsEnabled());
    EXPECT_TRUE(roots[1]->GetComponent<Counter>()->IsEnabled());

    // The object is active and already awake, so OnEnable has to run inside this call; no frame is
    // stepped before the journal is read.
    off->SetEnabled(true);
    EXPECT_EQ(JournalLines().back(), "Enable Off");
}

TEST_F(ComponentEnabledTest, AnEnabledKeyThatIsNotABoolIsAnErrorNamingTheEntry) {
    engine::SceneLoadResult result = Load(R"({"objects": [
        {"name": "Start", "components": [{"type": "Marker", "enabled": "no"}]}]})");
    ASSERT_EQ(result.errors.Count(), 1u) << result.errors.ToString();
    EXPECT_EQ(result.errors.List()[0].ToString(),
              "scenes/Test.json: Start: components[0].enabled: expected true or false, got a "
              "string (\"no\")");
}

// A field named like one of the entry's keys ("type") is written in a "fields" object.
TEST_F(ComponentEnabledTest, FieldsNamedLikeEntryKeysGoInAFieldsObject) {
    // "count" sits beside "type" while "label" and "flag" sit in "fields", so both places must
    // fill the same component.
    auto roots = LoadOk(R"({"objects": [{"name": "Probe", "components": [
        {"type": "Probe", "count": 3, "fields": {"label": "type", "flag": true}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    const auto& probe = *roots[0]->GetComponent<Probe>();
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.label, "type");
    EXPECT_TRUE(probe.flag);

    engine::SceneLoadResult broken = Load(R"({"objects": [{"name": "Probe", "components": [
        {"type": "Probe", "fields": [1]}]}]})");
    ASSERT_EQ(broken.errors.Count(), 1u) << broken.errors.ToString();
    EXPECT_EQ(broken.errors.List()[0].ToString(),
              "scenes/Test.json: Probe: components[0].fields: expected an object of fields, got "
              "an array of 1 item");
}

}  // namespace
}  // namespace content_test
