// engine.Graphic: the tint, material and mesh state shared by UI text and images.

#include "engine/ui/Graphic.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Graphic>("engine.Graphic")
        .Base<Behaviour>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("material", &Graphic::material, &Graphic::SetMaterial)
        .Property("mainTexture", &Graphic::mainTexture)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty);
}

const lua::BindingRegistrar registrar{"engine.Graphic", Bind};

}  // namespace
