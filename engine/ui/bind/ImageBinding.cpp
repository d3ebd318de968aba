// engine.Image: a UI image showing a sprite, simple, sliced or filled.

#include "engine/ui/Image.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<Image::Type>("engine.ImageType");
    b.Enum<Image::FillMethod>("engine.FillMethod");
    b.Class<Image>("engine.Image")
        .Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Doc("The sprite the image shows, or nil.")
        .Property("preferredWidth", [](const Image& i) { return i.preferredWidth(); })
        .Doc("The sprite's width in UI units, what a layout gives the image.")
        .Property("preferredHeight", [](const Image& i) { return i.preferredHeight(); })
        .Doc("The sprite's height in UI units, what a layout gives the image.")
        .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite)
        .Doc("A sprite shown instead of `sprite` while set, or nil.")
        .Property("type", &Image::type, &Image::SetType)
        .Doc("How the sprite fills the rectangle: Simple, Sliced, Tiled or Filled (engine.ImageType).")
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Doc("How a Filled image fills: Horizontal, Vertical, Radial90, Radial180 or Radial360 (engine.FillMethod).")
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Doc("How much of a Filled image shows, 0 to 1.")
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Doc("The edge or corner a Filled image fills from.")
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Doc("Whether a radial fill runs clockwise.")
        .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .Doc("Whether a Sliced image draws its centre.")
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Doc("Whether the sprite keeps its aspect ratio inside the rectangle.")
        .Method("SetNativeSize", &Image::SetNativeSize)
        .Doc("Sizes the rectangle to the sprite's size in pixels.");
}

const lua::BindingRegistrar registrar{"engine.Image", Bind};

}  // namespace
