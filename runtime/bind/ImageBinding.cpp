// engine.Image: a UI image showing a sprite.

#include "engine/Image.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<Image>("engine.Image")
        .Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite);
}

const lua::BindingRegistrar registrar{"engine.Image", Bind};

}  // namespace
