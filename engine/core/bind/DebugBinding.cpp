// engine.Debug: the engine log.

#include "engine/core/Debug.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Debug>("engine.Debug")
        .StaticMethod("Log", [](std::string m) { Debug::Log(m); }, {"message"})
        .Doc("Writes a message to the engine log.")
        .StaticMethod("LogWarning", [](std::string m) { Debug::LogWarning(m); }, {"message"})
        .Doc("Writes a warning to the engine log.")
        .StaticMethod("LogError", [](std::string m) { Debug::LogError(m); }, {"message"})
        .Doc("Writes an error to the engine log.");
}

const lua::BindingRegistrar registrar{"engine.Debug", Bind};

}  // namespace
