#include "engine/core/GameObject.h"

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
