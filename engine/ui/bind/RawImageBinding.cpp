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
        .Property("renderTexture", &RawImage::renderTexture, &RawImage::SetRenderTexture)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

const lua::BindingRegistrar registrar{"engine.RawImage", Bind};

}  // namespace
