// engine.RenderTexture: a picture cameras draw into.

#include "engine/core/Engine.h"
#include "engine/image/RenderTexture.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<RenderTexture>("engine.RenderTexture")
        .Base<Object>()
        .StaticMethod("New", [](int width, int height) {
            return &Engine::Current().AddAsset(std::make_unique<RenderTexture>(width, height));
        }, {"width", "height"})
        .Property("width", &RenderTexture::width)
        .Property("height", &RenderTexture::height)
        .Method("GetPixel", &RenderTexture::GetPixel, {"x", "y"});
}

const lua::BindingRegistrar registrar{"engine.RenderTexture", Bind};

}  // namespace
