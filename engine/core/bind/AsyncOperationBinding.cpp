// engine.AsyncOperation: a request that finishes in a later frame.

#include "engine/core/AsyncOperation.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AsyncOperation>("engine.AsyncOperation")
        .Property("isDone", [](const AsyncOperation& op) { return op.isDone(); })
        .Property("progress", [](const AsyncOperation& op) { return op.progress(); });
}

const lua::BindingRegistrar registrar{"engine.AsyncOperation", Bind};

}  // namespace
