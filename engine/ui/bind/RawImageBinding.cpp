// engine.RawImage: a UI image showing a texture, or a part of it.

#include "engine/image/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<RawImage>("engine.RawImage")
        .Base<Graphic>()
        .Property("texture", &RawImage::texture, &RawImage::SetTexture)
        .Doc("The texture the image shows, or nil.")
        .Property("renderTexture", &RawImage::renderTexture, &RawImage::SetRenderTexture)
        .Doc("A render texture shown instead, or nil.")
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect)
        .Doc("The part of the texture shown, in texture coordinates (0, 0, 1, 1 is all of it).");
}

const lua::BindingRegistrar registrar{"engine.RawImage", Bind};

}  // namespace
