#pragma once
// A picture the renderer draws into: width, height and RGBA pixels of 8 bits a channel, rows from the
// top, colour premultiplied by alpha (as the renderer blends). GetPixel and ToStraightRgba give plain
// (straight) colours. The screen frame is one; cameras draw into others. An engine asset when made by
// scripts or cameras' owners (Engine::AddAsset). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class RowProgress;

class RenderTexture : public Object {
public:
    // Transparent black. Throws std::invalid_argument for a side outside 1 to
    // ImageDecoder::kMaxDimension (before anything is allocated).
    RenderTexture(int width, int height, std::string name = {});

    ENGINE_TYPE_NAME("RenderTexture")
    int width() const { return _width; }
    int height() const { return _height; }
    // Changes the size (throwing as the constructor does, keeping the old size); the pixels become
    // transparent black.
    void Resize(int width, int height);

    // Premultiplied RGBA, rows from the top.
    std::uint8_t* data() { return _pixels.data(); }
    const std::uint8_t* data() const { return _pixels.data(); }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Every pixel `color` (straight, premultiplied here).
    void Clear(Color color);

    // The straight colour at column x, row y from the bottom; outside the picture clamped to its edge.
    Color GetPixel(int x, int y) const;
    // Straight RGBA, rows from the top: what a PNG file holds.
    std::vector<std::uint8_t> ToStraightRgba() const;
    // The width x height pixels from column x, row y from the bottom, as a JPEG at `quality`: the file
    // Texture2D::ReadPixels of that rectangle into a black RGB texture of its size and EncodeToJPG give
    // (the part outside the picture black), encoded from these rows without a copy of the picture.
    // Throws as JpegWriter::Encode does. With `drawn`, each row of the picture is read only once that
    // many rows from the top are finished: the encoder may then run on another thread while the
    // renderer draws the rows below (the one case where a picture is shared between threads).
    std::vector<std::uint8_t> EncodeToJPG(std::int64_t x, std::int64_t y, int width, int height, int quality,
                                          const RowProgress* drawn = nullptr) const;

    // Premultiplied RGBA pixels to straight colours, `count` of them, 3 bytes each (RGB) or 4 (RGBA)
    // in `to`, which may be `from` itself with 4. Each channel c of alpha a becomes
    // min(255, (255 c + a / 2) / a), and 0 where a is 0.
    static void StraightenRow(const std::uint8_t* from, std::uint8_t* to, int count, int channels);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
