#pragma once
// A picture in memory: width, height and 8-bit pixels, RGB or RGBA, rows from the top. Textures are
// engine assets (Engine::AddAsset): scripts and sprites hold handles, and a texture destroyed with its
// bundle reads as destroyed. Main thread only.
//
// The renderer draws from its own copy of the pixels (premultiplied RGBA), made at the first draw and
// again after each Apply: SetPixel and SetPixels show on screen once Apply is called, LoadImage at once.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D : public Object {
public:
    // A black (RGB) or transparent (RGBA) texture. Throws std::invalid_argument for a size outside
    // 1 to ImageDecoder::kMaxDimension on either side.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, std::string name = {});
    // A texture of the decoded picture, named `name`. Throws ImageDecoder::DecodeError for bytes that are
    // not a whole PNG or JPEG picture within the limits.
    static std::unique_ptr<Texture2D> FromImage(std::span<const std::uint8_t> bytes, std::string name = {});

    ENGINE_TYPE_NAME("Texture2D")
    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int bytesPerPixel() const { return _format == TextureFormat::RGBA32 ? 4 : 3; }
    const std::vector<std::uint8_t>& GetRawTextureData() const { return _pixels; }
    // Replaces every pixel with `data`, laid out as GetRawTextureData gives it (rows from the top,
    // bytesPerPixel() a pixel). Throws std::invalid_argument, changing nothing, for any other size.
    // Like SetPixels it shows once Apply is called.
    void LoadRawTextureData(std::vector<std::uint8_t> data);

    // The pixel at column x, row y counted from the bottom (as the engine's texture coordinates run);
    // coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Every pixel, rows from the bottom, left to right.
    std::vector<Color> GetPixels() const;
    // Throws std::invalid_argument, changing nothing, unless there are width x height colours.
    void SetPixels(const std::vector<Color>& colors);
    // Hands the pixels as they are now to the renderer.
    void Apply() { _drawnStale = true; }
    // What the renderer draws: premultiplied RGBA, rows from the top.
    const std::vector<std::uint8_t>& drawnPixels() const;
    // Changes whenever drawnPixels() may have changed (a new picture handed over with Apply or loaded).
    std::uint64_t drawnRevision() const {
        drawnPixels();
        return _drawnRevision;
    }
    // Whether every pixel of drawnPixels() is opaque.
    bool drawnOpaque() const {
        drawnPixels();
        return _drawnOpaque;
    }

    // Replaces size, format and pixels with the decoded picture; on a DecodeError the texture is left as
    // it was and false is returned, with the reason in `error` when given.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

private:
    std::size_t Offset(int x, int y) const;

    int _width;
    int _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    mutable std::vector<std::uint8_t> _drawn;
    mutable bool _drawnStale = true;
    mutable bool _drawnOpaque = false;
    mutable std::uint64_t _drawnRevision = 0;
};

}  // namespace engine
