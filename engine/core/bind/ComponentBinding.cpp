// engine.Component: a part of a scene object.

#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/core/bind/ComponentByName.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Component>("engine.Component")
        .Base<Object>()
        .Property("gameObject", [](const Component& c) { return &c.gameObject(); })
        .Doc("The object the component sits on.")
        .Property("transform", [](const Component& c) { return &c.transform(); })
        .Doc("The transform of the component's object.")
        .Method("GetComponent", [](Component& c, const std::string& type) { return lua::ComponentByName(c.gameObject(), type); }, {"type"})
        .Doc("The first component of that type on the component's object, or nil.",
             {{"type", "type name in full (\"engine.Button\") or its last segment (\"Button\")"}});
}

const lua::BindingRegistrar registrar{"engine.Component", Bind};

}  // namespace
