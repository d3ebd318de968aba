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
        .Doc("A transparent RGBA texture, owned by the engine; raises an error for a side outside 1 to the largest "
             "picture size.")
        .StaticMethod("New", [](int width, int height, TextureFormat format) {
            return &Engine::Current().AddAsset(std::make_unique<Texture2D>(width, height, format));
        }, {"width", "height", "format"})
        .Doc("A black (RGB24) or transparent (RGBA32) texture of that format, owned by the engine.",
             {{"format", "engine.TextureFormat"}})
        .Property("width", &Texture2D::width)
        .Doc("Width in pixels.")
        .Property("height", &Texture2D::height)
        .Doc("Height in pixels.")
        .Property("format", &Texture2D::format)
        .Doc("RGB24 or RGBA32 (engine.TextureFormat).")
        .Method("GetPixel", &Texture2D::GetPixel, {"x", "y"})
        .Doc("The colour at a pixel, clamped to the edge.",
             {{"x", "column from the left"}, {"y", "row from the bottom"}})
        .Method("SetPixel", &Texture2D::SetPixel, {"x", "y", "color"})
        .Doc("Sets a pixel's colour; it shows once Apply is called.",
             {{"x", "column from the left"}, {"y", "row from the bottom"}})
        .Method("GetPixels", lua::Resolve<std::vector<Color>() const>(&Texture2D::GetPixels))
        .Doc("Every pixel's colour, rows from the bottom, left to right.")
        .Method("GetPixels", lua::Resolve<std::vector<Color>(int, int, int, int) const>(&Texture2D::GetPixels),
                {"x", "y", "blockWidth", "blockHeight"})
        .Doc("The colours of a block of pixels, rows from the bottom; raises an error unless the block lies inside "
             "the texture.",
             {{"x", "left column"}, {"y", "bottom row, from the bottom"}, {"blockWidth", "columns in the block"},
              {"blockHeight", "rows in the block"}})
        .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear, {"u", "v"})
        .Doc("The texture sampled bilinearly; edge pixels repeat beyond the outer pixel centres.",
             {{"u", "0 the left edge to 1 the right edge"}, {"v", "0 the bottom edge to 1 the top edge"}})
        .Method("ReadPixels", &Texture2D::ReadPixels, {"source", "rect", "destX", "destY"})
        .Doc("Copies a rectangle of a render texture here, its corner at (destX, destY); parts outside either "
             "picture are left out; shows once Apply is called.",
             {{"source", "the render texture read"}, {"rect", "pixels of the source from its bottom-left corner"},
              {"destX", "column the corner goes to"}, {"destY", "row from the bottom the corner goes to"}})
        .Method("EncodeToPNG", [](const Texture2D& t) { return lua::ByteString(t.EncodeToPNG()); })
        .Doc("The pixels as a PNG file's bytes.")
        .Method("EncodeToJPG", [](const Texture2D& t, int quality) { return lua::ByteString(t.EncodeToJPG(quality)); },
                {"quality"})
        .Doc("The pixels as a baseline JPEG file's bytes, alpha dropped.", {{"quality", "1 to 100, clamped"}})
        .Method("EncodeToJPG", [](const Texture2D& t) { return lua::ByteString(t.EncodeToJPG()); })
        .Doc("The pixels as a baseline JPEG file's bytes at the default quality, alpha dropped.")
        .Method("SetPixels", &Texture2D::SetPixels, {"colors"})
        .Doc("Replaces every pixel (rows from the bottom, left to right); shows once Apply is called; raises an "
             "error unless there are width x height colours.")
        .Method("Apply", &Texture2D::Apply)
        .Doc("Hands the pixels as they are now to the renderer.")
        .Method("GetRawTextureData", [](const Texture2D& t) { return lua::ByteString(t.GetRawTextureData()); })
        .Doc("The pixels as bytes, rows from the top, 3 or 4 bytes a pixel.")
        .Method("LoadImage", [](Texture2D& t, const lua::ByteString& bytes) {
            return t.LoadImage(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
        }, {"data"})
        .Doc("Replaces size, format and pixels with a decoded PNG or JPEG picture, shown at once; false, leaving "
             "the texture as it was, for bytes that do not decode.",
             {{"data", "the picture file's bytes"}});
}

const lua::BindingRegistrar registrar{"engine.Texture2D", Bind};

}  // namespace
