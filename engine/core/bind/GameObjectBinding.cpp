// engine.GameObject: scene objects, found and made by scripts, with their components.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/core/bind/ComponentByName.h"

namespace {

using namespace engine;

bool NamesRectTransform(const std::string& typeName) { return lua::NamesType("engine.RectTransform", typeName); }

// AddComponent(typeName) as scripts call it: a new component of the registered type named in full
// ("Thistlecombe.LuaBehaviour") or by its last segment ("LuaBehaviour"). The host itself ("Game") is
// made by the start scene only. "RectTransform" makes the object a UI object (its RectTransform takes
// the place of its Transform; one it has already is returned).
Component* AddComponentByName(GameObject& go, const std::string& typeName) {
    if (NamesRectTransform(typeName)) return &go.EnsureRectTransform();
    const ComponentRegistry::Entry* found = ComponentRegistry::Find(typeName);
    if (!found) {
        const auto names = ComponentRegistry::Names();
        const auto named =
            std::find_if(names.begin(), names.end(), [&](const std::string& n) { return lua::NamesType(n, typeName); });
        if (named != names.end()) found = ComponentRegistry::Find(*named);
    }
    if (!found) throw std::invalid_argument("AddComponent: there is no component type '" + typeName + "'");
    if (found->name == "Game") throw std::invalid_argument("AddComponent: the host ('Game') is made by the start scene");
    return &go.AddComponent(found->make());
}

void Bind(lua::Binder& b) {
    b.Class<GameObject>("engine.GameObject")
        .Base<Object>()
        .StaticMethod("Create", [](std::string name) { return &GameObject::Create(std::move(name)); }, {"name"})
        .Doc("A new empty object in the scene.")
        // Create(name, "RectTransform") makes a UI object; any other type is added as AddComponent adds it.
        .StaticMethod(
            "Create",
            [](std::string name, const std::string& type) {
                GameObject& go = NamesRectTransform(type) ? GameObject::CreateUI(std::move(name))
                                                          : GameObject::Create(std::move(name));
                if (!NamesRectTransform(type)) AddComponentByName(go, type);
                return &go;
            },
            {"name", "type"})
        .Doc("A new object with a component of that type; \"RectTransform\" makes a UI object.",
             {{"type", "component type name in full or its last segment"}})
        .StaticMethod("Find", [](const std::string& name) { return Engine::Current().Find(name); }, {"name"})
        .Doc("The first active object of that name, or the one at the path \"/root/child\"; nil if none.",
             {{"name", "object name or \"/\"-path from a root"}})
        .Property("transform", [](const GameObject& go) { return &go.transform(); })
        .Doc("The object's transform (a RectTransform for a UI object).")
        .Property("activeSelf", [](const GameObject& go) { return go.activeSelf(); })
        .Doc("Whether the object itself is set active.")
        .Property("activeInHierarchy", [](const GameObject& go) { return go.activeInHierarchy(); })
        .Doc("Whether the object and all its ancestors are active.")
        .Field("layer", &GameObject::layer)
        .Doc("The object's layer, 0 to 31, that cameras and raycasters select by.")
        .Method("SetActive", &GameObject::SetActive, {"value"})
        .Doc("Activates or deactivates the object; its components get OnEnable or OnDisable.")
        .Method("GetComponent", [](GameObject& go, const std::string& type) { return lua::ComponentByName(go, type); }, {"type"})
        .Doc("The first component of that type on the object, or nil.",
             {{"type", "type name in full (\"engine.Button\") or its last segment (\"Button\")"}})
        .Method("AddComponent", &AddComponentByName, {"type"})
        .Doc("Adds a new component of that type and returns it; raises an error for a type that does not exist.",
             {{"type", "component type name in full or its last segment; \"RectTransform\" makes the object a UI "
               "object"}});
}

const lua::BindingRegistrar registrar{"engine.GameObject", Bind};

}  // namespace
