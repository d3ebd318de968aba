// engine.Object: names, instance ids, destruction and survival across scene changes.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Object>("engine.Object")
        .Property("name", [](const Object& o) { return o.name(); }, [](Object& o, std::string name) { o.SetName(std::move(name)); })
        .Doc("The object's name.")
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); })
        .Doc("A number unique to this object during the run.")
        .StaticMethod("Destroy", [](Object* o) { if (o) Engine::Current().Destroy(*o); }, {"obj"})
        .Doc("Destroys the object (a component, a game object with its children, or an asset) at the end of the "
             "frame; nothing for nil.")
        .StaticMethod("DontDestroyOnLoad", [](GameObject* go) { if (go) Engine::Current().DontDestroyOnLoad(*go); }, {"target"})
        .Doc("Keeps the object when the scene changes; nothing for nil.");
}

const lua::BindingRegistrar registrar{"engine.Object", Bind};

}  // namespace
