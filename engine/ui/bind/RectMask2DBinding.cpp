// engine.RectMask2D: clips the objects below to its rectangle.

#include "engine/ui/RectMask2D.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) { b.Class<RectMask2D>("engine.RectMask2D").Base<Behaviour>(); }

const lua::BindingRegistrar registrar{"engine.RectMask2D", Bind};

}  // namespace
