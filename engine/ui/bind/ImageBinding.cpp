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
        .Property("preferredWidth", [](const Image& i) { return i.preferredWidth(); })
        .Property("preferredHeight", [](const Image& i) { return i.preferredHeight(); })
        .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite)
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

const lua::BindingRegistrar registrar{"engine.Image", Bind};

}  // namespace
