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
        .Method("GetInstanceID", [](const Object& o) { return static_cast<double>(o.GetInstanceID()); })
        .StaticMethod("Destroy", [](Object* o) { if (o) Engine::Current().Destroy(*o); }, {"obj"})
        .StaticMethod("DontDestroyOnLoad", [](GameObject* go) { if (go) Engine::Current().DontDestroyOnLoad(*go); }, {"target"});
}

const lua::BindingRegistrar registrar{"engine.Object", Bind};

}  // namespace
