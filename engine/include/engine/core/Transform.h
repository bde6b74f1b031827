#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of one scene object relative to its parent, and the ordered
// list of its children. Every GameObject owns exactly one Transform.
//
// World matrices are cached and recomputed on read. A local change marks the transform and
// its descendants dirty; the walk stops at a node that is already dirty, because a dirty
// node's descendants are always dirty too. (Eager propagation was rejected: tweens move
// hundreds of transforms a frame and most world matrices are never read.)
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Re-parents (null = scene root). With worldPositionStays the world pose is kept and the
    // local values are recomputed; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Local space.
    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocalPositionAndRotation(glm::vec3 p, glm::quat q);

    // World space.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    glm::vec3 Forward() const { return Rotation() * kForward; }
    glm::vec3 Up() const { return Rotation() * kUp; }
    glm::vec3 Right() const { return Rotation() * kRight; }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return Rotation() * d; }

    // Grows each time the world matrix is recomputed; systems that mirror transforms
    // (physics) compare it with the value they last saw. Reading it brings the cache up to date.
    uint32_t WorldVersion() const;

private:
    friend class GameObject;
    friend class Scene;

    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable uint32_t _worldVersion = 0;
    mutable bool _dirty = true;
};

}  // namespace engine
