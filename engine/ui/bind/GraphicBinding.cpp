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
        .Doc("The graphic's colour, multiplied into its vertices.")
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Doc("Whether the pointer can hit the graphic.")
        .Property("material", &Graphic::material, &Graphic::SetMaterial)
        .Doc("The material the graphic is drawn with, or nil for the default.")
        .Property("mainTexture", &Graphic::mainTexture)
        .Doc("The texture the graphic draws, or nil.")
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Doc("Rebuilds the graphic's mesh before it is next drawn.")
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
        .Doc("Takes the material's changes into the next drawing.");
}

const lua::BindingRegistrar registrar{"engine.Graphic", Bind};

}  // namespace
