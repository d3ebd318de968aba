// VertIndexAsUV1: a mesh effect without fields; scripts add it by name and enable or disable it.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/VertIndexAsUV1.h"

namespace {

void Bind(lua::Binder& b) { b.Class<VertIndexAsUV1>("VertIndexAsUV1").Base<engine::Behaviour>(); }

const lua::BindingRegistrar registrar{"VertIndexAsUV1", Bind};

}  // namespace
