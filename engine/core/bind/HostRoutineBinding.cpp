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
        .Property("started", &HostRoutine::started)
        .Property("isDone", &HostRoutine::isDone);
}

const lua::BindingRegistrar registrar{"engine.HostRoutine", Bind};

}  // namespace
