// engine.SystemInfo: the device's model and identifier.

#include "engine/core/Application.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<SystemInfo>("engine.SystemInfo")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .Doc("The device's model name.")
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
        .Doc("An identifier unique to the device.");
}

const lua::BindingRegistrar registrar{"engine.SystemInfo", Bind};

}  // namespace
