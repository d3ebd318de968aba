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
        .Property("transform", [](const Component& c) { return &c.transform(); })
        .Method("GetComponent", [](Component& c, const std::string& type) { return lua::ComponentByName(c.gameObject(), type); }, {"type"});
}

const lua::BindingRegistrar registrar{"engine.Component", Bind};

}  // namespace
