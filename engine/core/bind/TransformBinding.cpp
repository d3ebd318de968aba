// engine.Transform: position, scale and place in the object tree.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Transform>("engine.Transform")
        .Base<Component>()
        .Property("parent", [](const Transform& t) { return t.parent(); }, [](Transform& t, Transform* p) { t.SetParent(p); })
        .Property("childCount", [](const Transform& t) { return t.childCount(); })
        .Field("localPosition", &Transform::localPosition)
        .Field("localScale", &Transform::localScale)
        .Field("localEulerAngles", &Transform::localEulerAngles)
        .Property("position", [](const Transform& t) { return t.position(); }, [](Transform& t, Vector3 p) { t.SetPosition(p); })
        .Method("GetChild", &Transform::GetChild, {"index"})
        .Method("Find", &Transform::Find, {"path"})
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); }, {"parent"})
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex, {"index"})
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling);
}

const lua::BindingRegistrar registrar{"engine.Transform", Bind};

}  // namespace
