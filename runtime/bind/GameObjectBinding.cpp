// engine.GameObject: scene objects, found and made by scripts, with their components.

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/bind/ComponentByName.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<GameObject>("engine.GameObject")
        .Base<Object>()
        .StaticMethod("Create", [](std::string name) { return &GameObject::Create(std::move(name)); }, {"name"})
        .StaticMethod("Find", [](const std::string& name) { return Engine::Current().Find(name); }, {"name"})
        .Property("transform", [](const GameObject& go) { return &go.transform(); })
        .Property("activeSelf", [](const GameObject& go) { return go.activeSelf(); })
        .Property("activeInHierarchy", [](const GameObject& go) { return go.activeInHierarchy(); })
        .Field("layer", &GameObject::layer)
        .Method("SetActive", &GameObject::SetActive, {"value"})
        .Method("GetComponent", [](GameObject& go, const std::string& type) { return lua::ComponentByName(go, type); }, {"type"});
}

const lua::BindingRegistrar registrar{"engine.GameObject", Bind};

}  // namespace
