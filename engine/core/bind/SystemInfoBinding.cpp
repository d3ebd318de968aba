// engine.SystemInfo: the device's model and identifier.

#include "engine/core/Application.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<SystemInfo>("engine.SystemInfo")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier);
}

const lua::BindingRegistrar registrar{"engine.SystemInfo", Bind};

}  // namespace
