#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Transform.h"

namespace engine {

// What a tween animates, held by id so a tween never outlives its target: once the object
// (or component) is destroyed, or the object starts a new pooled life, the tween is dropped
// without touching it. An object and its transform are the same target.
struct TweenTarget {
    ObjectId object;
    ObjectId component;  // null for an object or transform target

    TweenTarget(const GameObject& o) : object(o.Id()) {}
    TweenTarget(const Transform& t) : object(t.gameObject().Id()) {}
    TweenTarget(const Component& c) : object(c.gameObject().Id()), component(c.Id()) {}
};

}  // namespace engine
