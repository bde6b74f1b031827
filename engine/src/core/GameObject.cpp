/*
 * Object and component calls are recorded here and then handed to the owning scene, which does
 * what reaches further: telling systems, running hooks and walking children. Components find the
 * scene through their object, so transform(), scene() and the invoke calls work only once
 * AddComponentInstance has set the back pointer. Delayed calls are kept by the scene's timers
 * under the component's id.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer < 32, "layers are numbered 0 to 31");
    if (_layer == layer)
        return;
    _layer = layer;
    _scene->LayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    _scene->RefreshActivity(*this, parent ? parent->gameObject()._activeInHierarchy : true);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, uint8_t hooks,
                                            int executionOrder) {
    Component* c = component.get();
    // These fields must be set before ComponentAdded, which reads them and may run Awake and
    // OnEnable before it returns.
    c->_gameObject = this;
    c->_hooks = hooks;
    c->_executionOrder = executionOrder;
    _components.push_back(std::move(component));
    _scene->ComponentAdded(*c);
    return c;
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy() && !_destroyPending;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    Scene& s = scene();
    // Until Awake has run only the flag is stored; AwakeObject reads it later and calls OnEnable
    // then.
    if (s.IsConstructing() || !_awoken)
        return;
    if (enabled && _gameObject->ActiveInHierarchy()) {
        s.EnableComponent(*this);
    } else if (!enabled && _enabledCalled) {
        // Testing _enabledCalled pairs OnDisable with an earlier OnEnable, so disabling a
        // component on an inactive object runs no hook.
        s.DisableComponent(*this);
    }
}

void Component::ScheduleInvoke(std::string_view name, float delay,
                               void (*thunk)(Component*, const void*), const void* method,
                               size_t methodSize) {
    Scene& s = scene();
    // The due time is on the scaled clock: a delay of 2 at time 10 is due at 12, however long that
    // takes in real time.
    s.DelayedCalls().Schedule(*this, _gameObject->Id(), name, s.Time().time + delay, thunk, method,
                              methodSize);
}

void Component::CancelInvoke(std::string_view name) {
    scene().DelayedCalls().Cancel(_id, name);
}
void Component::CancelInvoke() {
    scene().DelayedCalls().CancelAll(_id);
}
bool Component::IsInvoking(std::string_view name) const {
    return scene().DelayedCalls().IsScheduled(_id, name);
}

}  // namespace engine
