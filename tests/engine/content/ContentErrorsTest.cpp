/*
 * Feeds the loader content that is wrong or too large and checks what it reports and what it
 * leaves behind. A table of broken scenes drives one parameterized test, which looks for a single
 * expected error and an untouched scene. The later tests build their text in code to reach the
 * limits on nesting, file size and the number of errors kept. Content goes through the fixture's
 * in-memory source, so templates must be added before the scene that uses them is loaded.
 */
#include <algorithm>

#include "ContentTestKit.h"
#include "engine/content/ContentLimits.h"

namespace content_test {
namespace {

// One row of the table. The file and the object and field strings are compared exactly, while the
// message needs only a fragment, so wording around the fragment can change freely.
struct BrokenCase {
    const char* what;
    const char* scene;         // the text of scenes/Test.json
    const char* templateText;  // templates/Extra.json, when the case needs one
    const char* file;
    // Names joined by slashes from the top of the scene or template, as in "A/B"; empty when the
    // error belongs to no named object, as with invalid JSON.
    const char* object;
    // Usually the component type and field, as in "Probe.speed". An entry whose type is unknown is
    // named by its index instead, as in "components[1].type", and an error about the whole file
    // leaves this empty.
    const char* field;
    const char* message;  // a fragment of the message
};

// GoogleTest prints parameters through this operator, so a failing case shows its description
// instead of raw bytes. It must stay in the namespace of BrokenCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
    return out << c.what;
}

// The expected file tells whose text is at fault. A bad speed inside Extra's Bolt is reported
// against templates/Extra.json, but an override path that Extra lacks is reported against
// scenes/Test.json, because the scene wrote that path.
const BrokenCase kBrokenCases[] = {
    {"unknown component type",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
         {"type": "Probe"}, {"type": "Rigidbdy"}]}]}]})",
     nullptr, "scenes/Test.json", "A/B", "components[1].type", "unknown component type 'Rigidbdy'"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 1}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.sped", "unknown field (Probe has: flag, count, speed"},
    {"wrong JSON type",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.speed", "expected a number, got a string (\"fast\")"},
    {"vector of the wrong size",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "offset": [1, 2]}]}]})",
     nullptr, "scenes/Test.json", "A", "Probe.offset", "expected an array of 3 numbers"},
    {"fraction for a whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.count", "expected a whole number"},
    {"enum name out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "heading": "Up"}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.heading", "'Up' is not one of North (0), East (1)"},
    {"enum number out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "heading": 5}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.heading", "5 is out of range"},
    {"unknown layer in a mask",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mask": ["Grund"]}]}]})",
     nullptr, "scenes/Test.json", "A", "Probe.mask", "unknown layer 'Grund'"},
    {"failed Require",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -1}]}]})", nullptr,
     "scenes/Test.json", "A", "Probe.speed", "must not be negative"},
    {"unresolvable link",
     R"({"objects": [{"name": "A", "components": [{"type": "Linker", "object": "A/Nope"}]}]})",
     nullptr, "scenes/Test.json", "A", "Linker.object", "no object at path 'A/Nope'"},
    {"link to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Linker", "counter": "A"}]}]})", nullptr,
     "scenes/Test.json", "A", "Linker.counter", "'A' has no Counter"},
    {"link to the scene itself",
     R"({"objects": [{"name": "A", "components": [{"type": "Linker", "anchor": ""}]}]})", nullptr,
     "scenes/Test.json", "A", "Linker.anchor", "names the scene itself"},
    {"unknown asset",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder", "text": "Missing"}]}]})",
     nullptr, "scenes/Test.json", "A", "Holder.text", "unknown Text 'Missing'"},
    {"handler to a method nobody declares",
     R"({"objects": [{"name": "A", "components": [{"type": "Counter"},
         {"type": "TestButton", "onClick": {"target": "A", "method": "Reset"}}]}]})",
     nullptr, "scenes/Test.json", "A", "TestButton.onClick",
     "'A' has no component declaring method 'Reset'"},
    {"handler missing the int its method takes",
     R"({"objects": [{"name": "A", "components": [{"type": "Counter"},
         {"type": "TestButton", "onClick": {"target": "A", "method": "Add"}}]}]})",
     nullptr, "scenes/Test.json", "A", "TestButton.onClick", "give an 'arg'"},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Obstacles"}]})", nullptr,
     "scenes/Test.json", "A", "layer", "unknown layer 'Obstacles'"},
    {"unknown tag", R"({"objects": [{"name": "A", "tag": "Bricks"}]})", nullptr, "scenes/Test.json",
     "A", "tag", "unknown tag 'Bricks'"},
    {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", nullptr,
     "scenes/Test.json", "A", "positon", "unknown key"},
    {"object without a name", R"({"objects": [{"name": "A"}, {"tag": "Brick"}]})", nullptr,
     "scenes/Test.json", "", "objects[1]", "an object needs a \"name\""},
    {"overrides on a plain object", R"({"objects": [{"name": "A", "overrides": {}}]})", nullptr,
     "scenes/Test.json", "A", "overrides", "only a template instance"},
    {"invalid JSON", R"({"objects": [{"name": "A",]})", nullptr, "scenes/Test.json", "", "",
     "not valid JSON"},
    {"unknown template",
     R"({"objects": [{"name": "A", "children": [{"template": "templates/Nope"}]}]})", nullptr,
     "scenes/Test.json", "A", "children[0].template", "unknown Template 'templates/Nope'"},
    {"override path missing from the template",
     R"({"objects": [{"template": "templates/Extra", "overrides": {"Panel/Nope": {}}}]})",
     R"({"name": "Extra", "children": [{"name": "Panel"}]})", "scenes/Test.json", "Extra",
     "overrides[\"Panel/Nope\"]", "no object at this path in templates/Extra"},
    {"error inside a template names the template's file",
     R"({"objects": [{"template": "templates/Extra"}]})",
     R"({"name": "Extra", "children": [{"name": "Bolt",
         "components": [{"type": "Probe", "speed": "x"}]}]})",
     "templates/Extra.json", "Extra/Bolt", "Probe.speed", "expected a number"},
    {"scene file used as a template", R"({"objects": [{"template": "templates/Extra"}]})",
     R"({"objects": []})", "templates/Extra.json", "", "", "this is a scene file"},
    {"template that includes itself", R"({"objects": [{"template": "templates/Extra"}]})",
     R"({"name": "Extra", "children": [{"template": "templates/Extra"}]})", "templates/Extra.json",
     "Extra", "children[0].template", "includes itself"},
};

class BrokenContentTest : public ContentFixture,
                          public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, IsReportedWithFileObjectAndFieldAndCreatesNothing) {
    const BrokenCase& c = GetParam();
    // The template has to be in the source before Load, which reads it when it meets the instance.
    if (c.templateText)
        files->Add("templates/Extra.json", c.templateText);
    engine::SceneLoadResult result = Load(c.scene);
    ASSERT_FALSE(result.Ok()) << "loaded although it should not";
    EXPECT_TRUE(result.roots.empty());
    // The scene must stay empty even when part of the file is good: in "object without a name" the
    // first object, A, is valid, yet it must not be left behind.
    EXPECT_EQ(scene.ObjectCount(), 0u);

    const auto& list = result.errors.List();
    // The list may hold other errors as well, so one entry that matches all four parts is enough.
    bool found = std::any_of(list.begin(), list.end(), [&c](const engine::ContentError& e) {
        return e.file == c.file && e.object == c.object && e.field == c.field &&
               e.message.find(c.message) != std::string::npos;
    });
    // A mismatch prints the full list, which shows whether the error was absent or merely reported
    // under another object or field.
    EXPECT_TRUE(found) << "wanted " << c.file << ": " << c.object << ": " << c.field << ": "
                       << c.message << "\ngot:\n"
                       << result.errors.ToString();
}

// Each row becomes a test of its own, numbered by its position, so a new case needs only a new
// row; inserting one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kBrokenCases));

class ContentCapsTest : public ContentFixture {};

TEST_F(ContentCapsTest, DeepNestingIsRefusedBeforeParsing) {
    // Deep enough to overflow the stack of a recursive parser.
    std::string deep = R"({"objects": [{"name": "A", "components": [{"type": "Probe", "ids": )" +
                       std::string(200000, '[') + std::string(200000, ']') + "}]}]}";
    // The brackets are balanced and the closing text matches the opening, so depth is the only
    // thing wrong with this input and exactly one error is due.
    engine::SceneLoadResult result = Load(deep);
    ASSERT_EQ(result.errors.Count(), 1u) << result.errors.ToString();
    EXPECT_NE(result.errors.List()[0].message.find("nested more than 64 deep (at line 1)"),
              std::string::npos)
        << result.errors.ToString();
}

TEST_F(ContentCapsTest, BracketsInsideStringsDoNotCountAsNesting) {
    // The C++ escapes leave a backslash, a quote and a brace in the JSON. A scan that took the
    // escaped quote for the end of the string would count the 101 braces after it as nesting and
    // pass the limit of 64.
    std::string label = std::string(100, '[') + "\\\"{" + std::string(100, '{');
    auto roots =
        LoadOk(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": ")" + label +
               R"("}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    // The JSON holds 203 characters between the quotes, and decoding drops the backslash: 100
    // brackets, then a quote and a brace, then 100 braces make 202.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->label.size(), 100u + 2u + 100u);
}

TEST_F(ContentCapsTest, OversizedFilesAreRefusedUnread) {
    // Leading spaces are legal JSON, so size alone must cause the refusal. The spaces already
    // exceed the cap by one byte, and the two braces bring the file to three over.
    files->Add("templates/Huge.json",
               std::string(engine::ContentLimits::kMaxFileBytes + 1, ' ') + "{}");
    engine::SceneLoadResult result = Load(R"({"objects": [{"template": "templates/Huge"}]})");
    ASSERT_FALSE(result.Ok());
    // The small scene file is within the cap, so the error has to name the template it pulls in.
    EXPECT_EQ(result.errors.List()[0].file, "templates/Huge.json");
    // The number is written out here, so a change to kMaxFileBytes needs this text changed as
    // well.
    EXPECT_NE(result.errors.List()[0].message.find("capped at 16777216"), std::string::npos);
}

TEST_F(ContentCapsTest, ARepeatedMistakeIsKeptAHundredTimesAndCountedInFull) {
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < 150; ++i) {
        // JSON allows no trailing comma, so the separator goes before each object except the
        // first.
        if (i)
            scene += ",";
        // The objects are named B0 to B149, so the 150 errors repeat one mistake on different
        // objects.
        scene += R"({"name": "B)" + std::to_string(i) +
                 R"(", "components": [{"type": "Probe", "sped": 1}]})";
    }
    scene += "]}";
    engine::SceneLoadResult result = Load(scene);
    EXPECT_EQ(result.errors.Count(), 150u);
    // Count keeps rising after the list is full. With 150 errors and 100 kept, ToString has to
    // account for the remaining 50.
    EXPECT_EQ(result.errors.List().size(), engine::ContentErrors::kMaxKept);
    EXPECT_NE(result.errors.ToString().find("... and 50 more errors"), std::string::npos);
}

}  // namespace
}  // namespace content_test
