/*
 * Searches a scene for the first NaN or infinity in its transforms and rigidbody velocities and
 * says where it is. FindNonFiniteValue sends a Walker down from each root in turn; the first bad
 * value fills found and ends the search, and the path text is built only then.
 */
#include "engine/runtime/FiniteCheck.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// size limits the test to the parts in use, since three-part values arrive padded to four.
bool AllFinite(const glm::vec4& v, int size) {
    for (int i = 0; i < size; ++i) {
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

// The object's name, with its child index when a sibling has the same name.
std::string NameInParent(const Transform& t, const std::vector<Transform*>& siblings) {
    const std::string& name = t.gameObject().Name();
    int index = -1;
    bool shared = false;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &t)
            index = static_cast<int>(i);
        else if (siblings[i]->gameObject().Name() == name)
            shared = true;
    }
    // The index counts all siblings, not just namesakes: with children A, B, A the last is A[2].
    return shared ? name + "[" + std::to_string(index) + "]" : name;
}

std::string PathOf(const Transform& t, const Scene& scene) {
    const Transform* parent = t.Parent();
    // Objects without a parent are compared with the scene's other roots.
    const std::string own = NameInParent(t, parent ? parent->Children() : scene.Roots());
    return parent ? PathOf(*parent, scene) + "/" + own : own;
}

// Walks depth first, checking a parent before its children, so a bad parent is reported ahead of
// anything below it. False means found is set and the caller must stop.
class Walker {
public:
    explicit Walker(const Scene& scene) : _scene(scene) {}

    bool Visit(const Transform& t) {
        if (!Check(t, "local position", glm::vec4(t.LocalPosition(), 0.0f), 3))
            return false;
        // Laid out as x, y, z, w, the order in which ToString prints the parts.
        const glm::quat q = t.LocalRotation();
        if (!Check(t, "local rotation", glm::vec4(q.x, q.y, q.z, q.w), 4))
            return false;
        if (!Check(t, "local scale", glm::vec4(t.LocalScale(), 0.0f), 3))
            return false;
        for (const auto& component : t.gameObject().Components()) {
            if (const auto* body = dynamic_cast<const Rigidbody*>(component.get())) {
                if (!Check(t, "velocity", glm::vec4(body->Velocity(), 0.0f), 3) ||
                    !Check(t, "angular velocity", glm::vec4(body->AngularVelocity(), 0.0f), 3))
                    return false;
            }
        }
        for (const Transform* child : t.Children()) {
            if (!Visit(*child))
                return false;
        }
        return true;
    }

    std::optional<NonFiniteValue> found;

private:
    bool Check(const Transform& t, const char* field, const glm::vec4& value, int size) {
        if (AllFinite(value, size))
            return true;
        found = NonFiniteValue{PathOf(t, _scene), field, value, size};
        return false;
    }

    const Scene& _scene;
};

}  // namespace

// Gives text such as "Level/Ball: velocity is (1, nan, 0)", printing only the first size parts.
std::string NonFiniteValue::ToString() const {
    std::ostringstream text;
    text << objectPath << ": " << field << " is (";
    for (int i = 0; i < size; ++i)
        text << (i ? ", " : "") << value[i];
    text << ")";
    return text.str();
}

std::optional<NonFiniteValue> FindNonFiniteValue(const Scene& scene) {
    Walker walker(scene);
    for (const Transform* root : scene.Roots()) {
        if (!walker.Visit(*root))
            break;
    }
    return walker.found;
}

}  // namespace engine
