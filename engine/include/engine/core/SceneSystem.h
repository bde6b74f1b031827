#pragma once

namespace engine {

class GameObject;
class Scene;

// A per-scene service that takes part in the frame (physics, tweens, pools, UI input,
// particles). Each phase is optional. Systems are created on first use by
// Scene::System<T>() and live as long as the scene.
//
// Frame order: InputPhase, PhysicsPhase, Start+Update, delayed calls, TweenPhase,
// LateUpdate, LateFramePhase, deferred destroys (ObjectDestroyed for each), draw. Within a
// phase, systems run in the fixed order of SystemOrder.h; a system class declares its place
// there as `static constexpr int kOrder`.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    virtual void InputPhase() {}
    virtual void PhysicsPhase(float /*scaledDelta*/) {}
    virtual void TweenPhase(float /*scaledDelta*/, float /*unscaledDelta*/) {}
    virtual void LateFramePhase(float /*scaledDelta*/) {}
    // The object is about to be freed; drop everything that refers to it. Called for every
    // object of a destroyed subtree, after the components' OnDisable/OnDestroy.
    virtual void ObjectDestroyed(GameObject& /*object*/) {}
    // The object's layer has just changed (GameObject::SetLayer).
    virtual void LayerChanged(GameObject& /*object*/) {}
};

}  // namespace engine
