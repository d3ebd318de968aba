// engine.AsyncOperation: a request that finishes in a later frame.

#include "engine/core/AsyncOperation.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<AsyncOperation>("engine.AsyncOperation")
        .Property("isDone", [](const AsyncOperation& op) { return op.isDone(); })
        .Doc("Whether the operation has ended, successfully or not.")
        .Property("progress", [](const AsyncOperation& op) { return op.progress(); })
        .Doc("How far the operation is, 0 to 1.");
}

const lua::BindingRegistrar registrar{"engine.AsyncOperation", Bind};

}  // namespace
