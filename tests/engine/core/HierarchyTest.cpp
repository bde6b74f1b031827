/*
 * Checks how a scene's object tree answers component lookups, how Euler angles turn into rotations
 * and back, and how local and world transforms stay in agreement. The lookup tests number
 * components in the order a depth-first walk should meet them, so a wrong id reveals a wrong
 * position. The transform tests set local values, change parents and read world values, or the
 * reverse. The last one counts the enable and disable hooks that a change of parent sets off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;

class Marker : public Component {
    COMPONENT_TYPE(Marker)
public:
    int id = 0;
};

// Compares each axis on its own with an absolute tolerance, so eps is in the unit of the vectors:
// degrees when angles are passed.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A null parent makes a root object.
GameObject& WithMarker(Scene& s, const char* name, int id, GameObject* parent) {
    GameObject& o = s.CreateObject(name, parent ? &parent->transform() : nullptr);
    o.AddComponent<Marker>()->id = id;
    return o;
}

TEST(Hierarchy, LookupsFollowDepthFirstHierarchyOrder) {
    Scene s;
    //  root(1)
    //   |- a(2)
    //   |   `- a1(3, inactive)
    //   `- b(4)
    GameObject& root = WithMarker(s, "root", 1, nullptr);
    GameObject& a = WithMarker(s, "a", 2, &root);
    GameObject& a1 = WithMarker(s, "a1", 3, &a);
    GameObject& b = WithMarker(s, "b", 4, &root);
    a1.SetActive(false);

    std::vector<Marker*> found;
    // The inactive a1 is left out by default, so id 4 directly follows id 2.
    root.GetComponentsInChildren<Marker>(found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->id, 1);
    EXPECT_EQ(found[1]->id, 2);
    EXPECT_EQ(found[2]->id, 4);

    found.clear();
    root.GetComponentsInChildren<Marker>(found, /*includeInactive=*/true);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[2]->id, 3);

    EXPECT_EQ(a.GetComponentInChildren<Marker>()->id, 2) << "itself first";
    EXPECT_EQ(b.GetComponentInParent<Marker>()->id, 4);
    root.GetComponent<Marker>()->gameObject().transform();
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // Two children have indexes 0 and 1; one past the end gives null.
    EXPECT_EQ(root.transform().GetChild(2), nullptr);
    EXPECT_EQ(s.Find("a1"), &a1);
}

// A base class with two kinds below it, and many unrelated kinds to walk past.
class Shape : public Component {
    COMPONENT_TYPE(Shape)
public:
    int id = 0;
};
class Round : public Shape {
    COMPONENT_TYPE(Round)
};
class Square : public Shape {
    COMPONENT_TYPE(Square)
};
template <int N>
class Filler : public Component {
    COMPONENT_TYPE(Filler)
};

// Folds over the comma operator, which evaluates left to right, so filler 0 is added first and
// filler 39 last.
template <int... N>
void AddFillers(GameObject& o, std::integer_sequence<int, N...>) {
    (o.AddComponent<Filler<N>>(), ...);
}

TEST(Hierarchy, LookupsByABaseClassFindEveryKindBelowItAmongManyOthers) {
    Scene s;
    GameObject& root = s.CreateObject("root");
    // The counter runs on across objects. Each object gets its shapes before its child gets any,
    // so the ids follow depth-first order: root has 0 and 1, crowded 2 and 3, last 4, 5 and 6.
    // Adding shapes in another order would break the index check below.
    int next = 0;
    auto addShapes = [&](GameObject& o) {
        o.AddComponent<Round>()->id = next++;
        o.AddComponent<Square>()->id = next++;
    };
    addShapes(root);
    // More kinds than a lookup keeps answers for, each child adding its own before its shapes.
    GameObject& crowded = s.CreateObject("crowded", &root.transform());
    AddFillers(crowded, std::make_integer_sequence<int, 40>{});
    addShapes(crowded);
    GameObject& last = s.CreateObject("last", &crowded.transform());
    AddFillers(last, std::make_integer_sequence<int, 40>{});
    last.AddComponent<Shape>()->id = next++;
    addShapes(last);

    std::vector<Shape*> shapes;
    root.GetComponentsInChildren<Shape>(shapes);
    ASSERT_EQ(shapes.size(), 7u);
    for (size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(shapes[i]->id, static_cast<int>(i)) << "depth-first, components in order";
    std::vector<Square*> squares;
    root.GetComponentsInChildren<Square>(squares);
    ASSERT_EQ(squares.size(), 3u);
    EXPECT_EQ(squares[2]->id, 6);
    std::vector<Filler<39>*> fillers;
    root.GetComponentsInChildren<Filler<39>>(fillers);
    EXPECT_EQ(fillers.size(), 2u);
    // The plain Shape was added to this object before its Round and Square, so it is the first
    // match.
    EXPECT_EQ(last.GetComponentInChildren<Shape>()->id, 4);
}

TEST(Hierarchy, GetComponentInParentWalksUp) {
    Scene s;
    GameObject& top = WithMarker(s, "top", 7, nullptr);
    GameObject& mid = s.CreateObject("mid", &top.transform());
    GameObject& leaf = s.CreateObject("leaf", &mid.transform());
    EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 7);
    EXPECT_EQ(leaf.GetComponent<Marker>(), nullptr);
}

TEST(Euler, TwentyFiveNinetyLooksAlongPlusXPitchedDown) {
    // Yaw 90 turns forward onto +X and a positive pitch tips it down: 25 degrees gives about
    // (0.906, -0.423, 0).
    glm::vec3 forward = engine::Euler(25.0f, 90.0f, 0.0f) * engine::kForward;
    float r = glm::radians(25.0f);
    ExpectNear(forward, {std::cos(r), -std::sin(r), 0.0f});
}

TEST(Euler, RoundTripsThroughAngles) {
    const glm::vec3 cases[] = {
        {25, 90, 0}, {0, 0, 350}, {10, 200, 30}, {80, 90, 0}, {300, 45, 170}};
    for (glm::vec3 c : cases) {
        glm::quat q = engine::Euler(c);
        glm::vec3 back = engine::ToEuler(q);
        glm::quat q2 = engine::Euler(back);
        // Different angle triples can describe one rotation, so rotations are compared instead of
        // angles. A quaternion and its negative also mean the same rotation, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(q, q2)), 1.0f, 1e-5f) << c.x << "," << c.y << "," << c.z;
    }
    ExpectNear(engine::ToEuler(engine::Euler(33, 0, 0)), {33, 0, 0}, 1e-3f);
    // A negative angle comes back in its positive form: -31 becomes 360 - 31 = 329.
    ExpectNear(engine::ToEuler(engine::Euler(0, 0, -31)), {0, 0, 329}, 1e-3f);
}

TEST(Transform, WorldAndLocalStayConsistentAcrossParenting) {
    Scene s;
    GameObject& parent = s.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(engine::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = s.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale, rotate, then translate: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to (2, 0, 0),
    // and the parent's position makes it (12, 0, 0).
    ExpectNear(child.transform().Position(), {12, 0, 0});

    // Keep the world pose when re-parenting to the root, then back.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().Position(), {12, 0, 0});
    // The former parent's scale of 2 has to move into the child's own scale to keep its world
    // size.
    ExpectNear(child.transform().LossyScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().LocalPosition(), {0, 0, 1});
    ExpectNear(child.transform().LocalScale(), {1, 1, 1});

    // Without worldPositionStays the local values are kept.
    GameObject& other = s.CreateObject("other");
    other.transform().SetLocalPosition({0, 5, 0});
    child.transform().SetParent(&other.transform(), false);
    ExpectNear(child.transform().Position(), {0, 5, 1});

    // Moving a parent moves its children (cached world matrices are refreshed).
    other.transform().SetPosition({1, 1, 1});
    ExpectNear(child.transform().Position(), {1, 1, 2});
    uint32_t v = child.transform().WorldVersion();
    EXPECT_EQ(child.transform().WorldVersion(), v) << "reading does not bump the version";
    // Just the parent is touched, yet the child's version must rise, or a reader that compares
    // versions would keep an outdated pose.
    other.transform().SetPosition({2, 1, 1});
    EXPECT_GT(child.transform().WorldVersion(), v);
}

class Counter : public Component {
    COMPONENT_TYPE(Counter)
public:
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

TEST(Transform, ParentingUnderAnInactiveObjectDisablesComponents) {
    Scene s;
    GameObject& parked = s.CreateObject("parked");
    parked.SetActive(false);
    GameObject& coin = s.CreateObject("coin");
    auto* c = coin.AddComponent<Counter>();
    // AddComponent on the active coin gave the first enable. This move gives the first disable and
    // the move back the second enable, although coin's own active flag is not changed.
    coin.transform().SetParent(&parked.transform());
    EXPECT_EQ(c->disables, 1);
    coin.transform().SetParent(nullptr);
    EXPECT_EQ(c->enables, 2);
}

}  // namespace
