// engine.PrefabAsset: an object template from a bundle, instantiated by scripts.

#include "engine/core/GameObject.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/Transform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<PrefabAsset>("engine.PrefabAsset")
        .Base<Object>()
        .Method("Instantiate", [](const PrefabAsset& p) { return &p.Instantiate(); })
        .Doc("A new object tree made from the template, at the top of the scene.")
        .Method("Instantiate", [](const PrefabAsset& p, Transform* parent) { return &p.Instantiate(parent); }, {"parent"})
        .Doc("A new object tree made from the template, as a child of `parent`.",
             {{"parent", "the transform to put it under, or nil for the top of the scene"}});
}

const lua::BindingRegistrar registrar{"engine.PrefabAsset", Bind};

}  // namespace
