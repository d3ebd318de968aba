// engine.EventTrigger, the event system's general receiver (its entries are set from C++).

#include "engine/ui/EventTrigger.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) { b.Class<engine::EventTrigger>("engine.EventTrigger").Base<engine::Behaviour>(); }

const lua::BindingRegistrar registrar{"engine.EventTrigger", Bind};

}  // namespace
