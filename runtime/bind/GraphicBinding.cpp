// engine.Graphic: the tint shared by UI text and images.

#include "engine/Graphic.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Graphic>("engine.Graphic")
        .Base<Behaviour>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

const lua::BindingRegistrar registrar{"engine.Graphic", Bind};

}  // namespace
