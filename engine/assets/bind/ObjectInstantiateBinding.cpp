// engine.Object.Instantiate: a new tree from a prefab asset, or a clone of a live object tree.

#include "engine/assets/PrefabAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

GameObject* Clone(const GameObject* original, Transform* parent) {
    if (!original) throw std::invalid_argument("Instantiate needs an object to clone, not nil");
    return &engine::Instantiate(*original, parent);
}

GameObject* FromPrefab(const PrefabAsset* prefab, Transform* parent) {
    if (!prefab) throw std::invalid_argument("Instantiate needs a prefab, not nil");
    return &prefab->Instantiate(parent);
}

void Bind(lua::Binder& b) {
    b.Class<Object>("engine.Object")
        .StaticMethod("Instantiate", [](const GameObject* original) { return Clone(original, nullptr); }, {"original"})
        .Doc("A clone of a live object tree, at the top of the scene; raises an error for nil.",
             {{"original", "the object cloned with its children"}})
        .StaticMethod("Instantiate", [](const GameObject* original, Transform* parent) { return Clone(original, parent); },
                      {"original", "parent"})
        .Doc("A clone of a live object tree under `parent`; raises an error for nil.",
             {{"original", "the object cloned with its children"},
              {"parent", "the transform to put it under, or nil for the top of the scene"}})
        .StaticMethod("Instantiate", [](const PrefabAsset* prefab) { return FromPrefab(prefab, nullptr); }, {"original"})
        .Doc("A new object tree from a prefab, at the top of the scene; raises an error for nil.",
             {{"original", "the prefab asset"}})
        .StaticMethod("Instantiate", [](const PrefabAsset* prefab, Transform* parent) { return FromPrefab(prefab, parent); },
                      {"original", "parent"})
        .Doc("A new object tree from a prefab under `parent`; raises an error for nil.",
             {{"original", "the prefab asset"},
              {"parent", "the transform to put it under, or nil for the top of the scene"}});
}

const lua::BindingRegistrar registrar{"engine.Object.Instantiate", Bind};

}  // namespace
