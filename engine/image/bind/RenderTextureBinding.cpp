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
        .Doc("A transparent black picture for a camera to draw into, owned by the engine; raises an error for a "
             "side outside 1 to the largest picture size.")
        .Property("width", &RenderTexture::width)
        .Doc("Width in pixels.")
        .Property("height", &RenderTexture::height)
        .Doc("Height in pixels.")
        .Method("GetPixel", &RenderTexture::GetPixel, {"x", "y"})
        .Doc("The straight colour at a pixel, clamped to the edge.",
             {{"x", "column from the left"}, {"y", "row from the bottom"}});
}

const lua::BindingRegistrar registrar{"engine.RenderTexture", Bind};

}  // namespace
