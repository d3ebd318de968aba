// engine.HostRoutine: a routine the host made for a script to start on a behaviour (Behaviour's
// StartCoroutine and StopCoroutine run it).

#include <memory>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/HostRoutine.h"

namespace {

using lua::HostRoutine;

void Bind(lua::Binder& b) {
    b.Class<HostRoutine>("engine.HostRoutine")
        .Property("name", &HostRoutine::name)
        .Doc("What the routine does, for messages (\"TextureUtility.CaptureByCamera\").")
        .Property("started", &HostRoutine::started)
        .Doc("Whether the routine has been started; it runs at most once.")
        .Property("isDone", &HostRoutine::isDone)
        .Doc("Whether a started routine has finished, failed or been stopped.");
}

const lua::BindingRegistrar registrar{"engine.HostRoutine", Bind};

}  // namespace
