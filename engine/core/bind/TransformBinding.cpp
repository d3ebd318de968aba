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
        .Doc("The parent transform, or nil at the root; setting it keeps the local values.")
        .Property("childCount", [](const Transform& t) { return t.childCount(); })
        .Doc("How many children the object has.")
        .Field("localPosition", &Transform::localPosition)
        .Doc("The position relative to the parent.")
        .Field("localScale", &Transform::localScale)
        .Doc("The scale relative to the parent.")
        .Field("localEulerAngles", &Transform::localEulerAngles)
        .Doc("The rotation relative to the parent, in degrees about x, y and z.")
        .Property("position", [](const Transform& t) { return t.position(); }, [](Transform& t, Vector3 p) { t.SetPosition(p); })
        .Doc("The position in the world.")
        .Method("GetChild", &Transform::GetChild, {"index"})
        .Doc("The child at that index, or nil out of range.", {{"index", "0 for the first child"}})
        .Method("Find", &Transform::Find, {"path"})
        .Doc("The descendant at a \"/\"-separated path of child names, or nil.",
             {{"path", "child names, as \"Panel/OK\""}})
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent); }, {"parent"})
        .Doc("Moves the object under `parent` (nil: to the root), keeping its local values.")
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Doc("The object's place among its parent's children, 0 for the first.")
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex, {"index"})
        .Doc("Moves the object to that place among its siblings (drawn in that order).",
             {{"index", "0 for the first"}})
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Doc("Moves the object after its siblings, so that it is drawn on top.")
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Doc("Moves the object before its siblings, so that it is drawn first.");
}

const lua::BindingRegistrar registrar{"engine.Transform", Bind};

}  // namespace
