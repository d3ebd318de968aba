// engine.Resources: the application's built-in text resources.

#include "engine/assets/Resources.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Resources>("engine.Resources")
        .StaticMethod("LoadText", [](const std::string& name) { return Resources::LoadText(name); }, {"path"})
        .Doc("The text of a resource built into the application, or nil when there is none.",
             {{"path", "resource path without extension, as \"version\""}});
}

const lua::BindingRegistrar registrar{"engine.Resources", Bind};

}  // namespace
