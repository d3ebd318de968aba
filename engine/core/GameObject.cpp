#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, bool rect) : Object(std::move(name)), _engine(&engine) {
    lifeToken()->typeName = "GameObject";
    std::unique_ptr<Transform> transform = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->lifeToken()->typeName = transform->TypeName();
    transform->lifeToken()->name = this->name();
    transform->_awoken = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent, false);
}

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject(std::move(name), parent, true);
}

RectTransform& GameObject::EnsureRectTransform() {
    if (auto* rect = dynamic_cast<RectTransform*>(_transform)) return *rect;
    if (IsDestroyPending()) throw std::logic_error("cannot make '" + name() + "' a UI object: it is being destroyed");
    Transform& old = *_transform;
    auto made = std::make_unique<RectTransform>();
    RectTransform& rect = *made;
    rect._gameObject = this;
    rect.lifeToken()->typeName = rect.TypeName();
    rect.lifeToken()->name = name();
    rect._awoken = true;
    rect._parent = old._parent;
    if (old._parent)
        std::replace(old._parent->_children.begin(), old._parent->_children.end(), &old, static_cast<Transform*>(&rect));
    rect._children = std::move(old._children);
    old._children.clear();
    old._parent = nullptr;
    for (Transform* child : rect._children) child->_parent = &rect;
    rect.localScale = old.localScale;
    rect.localEulerAngles = old.localEulerAngles;
    rect.SetAnchoredPosition3D(old.localPosition);
    old.lifeToken()->alive = false;
    _transform = &rect;
    for (auto& component : _components)
        if (component.get() == &old) {
            component = std::move(made);
            break;
        }
    return rect;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool was = activeInHierarchy();
    _activeSelf = active;
    const bool now = activeInHierarchy();
    if (was != now) _engine->SetHierarchyActive(*this, now);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyPending()) throw std::logic_error("cannot add a component to '" + name() + "': it is being destroyed");
    if (dynamic_cast<Transform*>(component.get()))
        throw std::logic_error("an object has exactly one transform; '" + name() + "' has one already");
    Component& ref = *component;
    ref._gameObject = this;
    ref.lifeToken()->typeName = ref.TypeName();
    ref.lifeToken()->name = name();
    _components.push_back(std::move(component));
    _engine->OnComponentAttached(ref);
    return ref;
}

}  // namespace engine
