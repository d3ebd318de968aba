// engine.Texture2D and engine.TextureFormat: pictures in memory.

#include "engine/core/Engine.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture2D.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"
#include "runtime/Resolve.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum<TextureFormat>("engine.TextureFormat", {{"RGB24", TextureFormat::RGB24}, {"RGBA32", TextureFormat::RGBA32}});
    b.Class<Texture2D>("engine.Texture2D")
        .Base<Object>()
        .StaticMethod("New", [](int width, int height) {
            return &Engine::Current().AddAsset(std::make_unique<Texture2D>(width, height));
        }, {"width", "height"})
        .StaticMethod("New", [](int width, int height, TextureFormat format) {
            return &Engine::Current().AddAsset(std::make_unique<Texture2D>(width, height, format));
        }, {"width", "height", "format"})
        .Property("width", &Texture2D::width)
        .Property("height", &Texture2D::height)
        .Property("format", &Texture2D::format)
        .Method("GetPixel", &Texture2D::GetPixel, {"x", "y"})
        .Method("SetPixel", &Texture2D::SetPixel, {"x", "y", "color"})
        .Method("GetPixels", lua::Resolve<std::vector<Color>() const>(&Texture2D::GetPixels))
        .Method("GetPixels", lua::Resolve<std::vector<Color>(int, int, int, int) const>(&Texture2D::GetPixels),
                {"x", "y", "blockWidth", "blockHeight"})
        .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear, {"u", "v"})
        .Method("ReadPixels", &Texture2D::ReadPixels, {"source", "rect", "destX", "destY"})
        .Method("EncodeToPNG", [](const Texture2D& t) { return lua::ByteString(t.EncodeToPNG()); })
        .Method("EncodeToJPG", [](const Texture2D& t, int quality) { return lua::ByteString(t.EncodeToJPG(quality)); },
                {"quality"})
        .Method("EncodeToJPG", [](const Texture2D& t) { return lua::ByteString(t.EncodeToJPG()); })
        .Method("SetPixels", &Texture2D::SetPixels, {"colors"})
        .Method("Apply", &Texture2D::Apply)
        .Method("GetRawTextureData", [](const Texture2D& t) { return lua::ByteString(t.GetRawTextureData()); })
        .Method("LoadImage", [](Texture2D& t, const lua::ByteString& bytes) {
            return t.LoadImage(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
        }, {"data"});
}

const lua::BindingRegistrar registrar{"engine.Texture2D", Bind};

}  // namespace
