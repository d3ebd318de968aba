// engine.Mask: limits the objects below to the shape of its graphic.

#include "engine/ui/Mask.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Mask>("engine.Mask").Base<Behaviour>().Field("showMaskGraphic", &Mask::showMaskGraphic)
        .Doc("Whether the graphic that masks its children is drawn itself.");
}

const lua::BindingRegistrar registrar{"engine.Mask", Bind};

}  // namespace
