/*
 * Checks that physics components read their fields from content and report bad values under the
 * field's own name. A case fills the maps of a small loader with values keyed by field name;
 * Reflect then asks the loader for its fields and passes its checks to Require. Failed checks pile
 * up as text in the loader, and the test compares that list with the expected message. The maps
 * must be filled before Reflect runs, since a value added later is not seen until the next call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Reflector;

// Loads a few named values into a component's fields and collects the problems its Reflect
// reports, as the content loader does (the loader adds the file and object path).
class FieldLoader : public Reflector {
public:
    // Keys are the field names that Reflect passes in, so a misspelled key is silently ignored and
    // the field keeps its default.
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec3> vectors;
    std::map<std::string, bool> bools;
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> problems;

    void Value(std::string_view n, bool& v) override { Load(bools, n, v); }
    // Kinds with an empty body leave the field as it is and report nothing; a case that needs such
    // a kind must first get a map and a Load call here.
    void Value(std::string_view, int32_t&) override {}
    void Value(std::string_view n, float& v) override { Load(floats, n, v); }
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, glm::vec2&) override {}
    void Value(std::string_view n, glm::vec3& v) override { Load(vectors, n, v); }
    void Value(std::string_view, glm::vec4&) override {}
    void Value(std::string_view, glm::quat&) override {}
    void Value(std::string_view, std::vector<float>&) override {}
    void Value(std::string_view, std::vector<int32_t>&) override {}
    void Value(std::string_view, std::vector<glm::vec3>&) override {}
    void Value(std::string_view n, std::vector<std::string>& v) override { Load(lists, n, v); }
    void EnumValue(std::string_view, int32_t&, std::span<const engine::EnumEntry>) override {}
    void LinkValue(std::string_view, std::string_view, LinkAssign) override {}
    void LinkListValue(std::string_view, std::string_view, std::function<void(size_t)>,
                       std::function<bool(size_t, engine::GameObject&)>) override {}
    void AssetValue(std::string_view, std::type_index, void*&) override {}
    void AssetListValue(std::string_view, std::type_index, std::vector<void*>&) override {}
    // Records the problem as "name: problem" and returns normally, so Reflect goes on and one pass
    // can collect several problems.
    void Require(bool ok, std::string_view name, std::string_view problem) override {
        if (!ok)
            problems.push_back(std::string(name) + ": " + std::string(problem));
    }
    bool IsLoading() const override { return true; }

private:
    // Copies the value stored under the name, or leaves out untouched when there is none, which is
    // how an absent field keeps its default.
    template <class M, class T>
    static void Load(const M& values, std::string_view name, T& out) {
        // The map's default ordering compares strings only, so the view has to become a string for
        // the lookup.
        auto it = values.find(std::string(name));
        if (it != values.end())
            out = it->second;
    }
};

struct FieldCase {
    const char* name;
    const char* type;
    std::function<void(FieldLoader&)> content;
    const char* problem;  // "" when the content is fine
};

class ContentFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ContentFields, BadSizesAndMassesNameTheirField) {
    engine::ComponentRegistry registry;
    engine::RegisterPhysicsComponents(registry);
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Brick");
    scene.BeginConstruction();
    engine::Component* c = registry.Add(o, GetParam().type);
    ASSERT_NE(c, nullptr);
    FieldLoader loader;
    GetParam().content(loader);
    c->Reflect(loader);
    scene.EndConstruction();
    if (std::string(GetParam().problem).empty()) {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(loader.problems.empty()) << loader.problems.front();
    } else {
        // Exactly one problem: a second complaint about the same bad value fails the case too, and
        // the assert keeps front() off an empty list.
        ASSERT_EQ(loader.problems.size(), 1u);
        EXPECT_EQ(loader.problems.front(), GetParam().problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ContentFields,
    ::testing::Values(
        FieldCase{"BoxFine", "BoxCollider",
                  [](FieldLoader& l) {
                      l.vectors["size"] = {1, 0.5f, 0.5f};
                  },
                  ""},
        FieldCase{"BoxZero", "BoxCollider",
                  [](FieldLoader& l) {
                      // One zero component is enough, and it gives a single problem for the whole
                      // vector.
                      l.vectors["size"] = {1, 0, 1};
                  },
                  "size: every component must be greater than zero"},
        FieldCase{"BoxNegative", "BoxCollider",
                  [](FieldLoader& l) {
                      l.vectors["size"] = {-1, 1, 1};
                  },
                  "size: every component must be greater than zero"},
        FieldCase{"SphereZero", "SphereCollider", [](FieldLoader& l) { l.floats["radius"] = 0; },
                  "radius: must be greater than zero"},
        FieldCase{"DynamicMassZero", "Rigidbody", [](FieldLoader& l) { l.floats["mass"] = 0; },
                  "mass: must be greater than zero on a dynamic body"},
        FieldCase{"KinematicMassZero", "Rigidbody",
                  [](FieldLoader& l) {
                      // The same mass fails in DynamicMassZero, so the mass check has to see
                      // isKinematic as loaded, not its default.
                      l.floats["mass"] = 0;
                      l.bools["isKinematic"] = true;
                  },
                  ""},
        FieldCase{"NegativeDrag", "Rigidbody", [](FieldLoader& l) { l.floats["drag"] = -2; },
                  "drag: must not be negative"},
        FieldCase{"UnknownConstraint", "Rigidbody",
                  [](FieldLoader& l) {
                      // The valid flag beside the bad one draws no complaint; the message quotes
                      // just the unknown name.
                      l.lists["constraints"] = {"FreezeRotation", "Frozen"};
                  },
                  "constraints: unknown flag 'Frozen'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFields, ConstraintsAreAListOfFlags) {
    engine::Scene scene;
    engine::GameObject& o = scene.CreateObject("Brick");
    scene.BeginConstruction();
    auto* body = o.AddComponent<engine::Rigidbody>();
    FieldLoader loader;
    body->Reflect(loader);
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraints::None) << "absent: the default";
    loader.lists["constraints"] = {"FreezePositionX", "FreezePositionZ", "FreezeRotation"};
    body->Reflect(loader);
    scene.EndConstruction();
    // The flags join as separate bits: 2 + 8 + 112 = 122, where 112 is itself three bits, 16 + 32
    // + 64.
    EXPECT_EQ(static_cast<int>(body->Constraints()), 2 + 8 + 112);
    EXPECT_TRUE(loader.problems.empty());
}

TEST(ContentFields, RegistersEveryPhysicsComponent) {
    engine::ComponentRegistry registry;
    engine::RegisterPhysicsComponents(registry);
    for (const char* name :
         {"Rigidbody", "BoxCollider", "SphereCollider", "MeshCollider", "ConstantForce"}) {
        EXPECT_TRUE(registry.Knows(name)) << name;
    }
}

}  // namespace
