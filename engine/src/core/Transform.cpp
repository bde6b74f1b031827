/*
 * Stores local position, rotation and scale, and derives the world matrix and rotation on demand.
 * Local setters mark the node and its descendants dirty, and the next world read rebuilds them,
 * ancestors first. World setters convert into the parent's space and store local values. A parent
 * link must always change together with the sibling or root list, as SetParent and
 * DetachFromParent do.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // Roots count as siblings of each other, in the order of the scene's list.
    const auto& siblings = _parent ? _parent->_children : _owner->scene().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this, so a transform counts as its own child; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        _owner->scene().RemoveRoot(*this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    ENGINE_ASSERT(!parent || !parent->IsChildOf(*this), "cannot parent a transform below itself");
    glm::vec3 worldPosition{};
    glm::quat worldRotation{};
    glm::vec3 worldScale{};
    if (worldPositionStays) {
        // World values are read before the link changes, because they depend on the old parent.
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        _owner->scene().AddRoot(*this);
    }
    if (worldPositionStays) {
        if (parent) {
            // With an unrotated, unscaled parent at x = 10, a world x of 12 becomes a local x of
            // 2.
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            glm::vec3 parentScale = parent->LossyScale();
            // A zero parent scale cannot be divided out, so 0 is stored for that axis. Otherwise a
            // world scale of 6 under a parent scale of 2 gives 3.
            auto safeDivide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            _localScale = {safeDivide(worldScale.x, parentScale.x),
                           safeDivide(worldScale.y, parentScale.y),
                           safeDivide(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    MarkDirty();
    // Comes last because it may run hooks, which should find the links and local values complete.
    _owner->scene().RefreshActivity(*_owner,
                                    parent ? parent->gameObject().ActiveInHierarchy() : true);
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}

void Transform::SetLocalPosition(glm::vec3 p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(glm::quat q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 s) {
    _localScale = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Euler(degrees));
}
void Transform::SetLocalPositionAndRotation(glm::vec3 p, glm::quat q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    // The fourth column of the matrix holds the translation.
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so under rotated parents with uneven
    // scale the result is only approximate.
    glm::vec3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s *= p->_localScale;
    return s;
}

void Transform::SetPosition(glm::vec3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(glm::quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * q : q);
    MarkDirty();
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(p);
        _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * q);
    } else {
        _localPosition = p;
        _localRotation = glm::normalize(q);
    }
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    // The inverse is not cached and is computed on each call.
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

uint32_t Transform::WorldVersion() const {
    // Refreshes first, so a caller can compare versions to learn whether the world values were
    // rebuilt.
    UpdateWorld();
    return _worldVersion;
}

void Transform::MarkDirty() {
    // A dirty node's descendants are already dirty, so the walk can stop there.
    if (_dirty)
        return;
    _dirty = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

// Rebuilding a node first cleans its ancestors through the parent's getters. A clean node
// therefore has no dirty ancestor, which is what lets MarkDirty stop early.
void Transform::UpdateWorld() const {
    if (!_dirty)
        return;
    // Scale applies first, then rotation, then translation: the point (1,0,0) with scale 2, no
    // rotation and position (5,0,0) lands at (7,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                      glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
    if (_parent) {
        _localToWorld = _parent->LocalToWorld() * local;
        // Rotation is kept apart from the matrix, which also contains scale, and is normalised so
        // rounding does not build up along the chain.
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    ++_worldVersion;
    _dirty = false;
}

}  // namespace engine
