#pragma once
// A picture in memory: width, height and 8-bit pixels, RGB or RGBA, rows from the top. Textures are
// engine assets (Engine::AddAsset): scripts and sprites hold handles, and a texture destroyed with its
// bundle reads as destroyed. Main thread only.
//
// The renderer draws from its own copy of the pixels (premultiplied RGBA), made at the first draw and
// again after each Apply: SetPixel and SetPixels show on screen once Apply is called, LoadImage at once.
// Apply hands over only the rectangle the pixel writes since the last hand-over touched, so a texture
// that changes in a small part each frame (a scratch card's mask) costs that part alone.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/TypeName.h"

namespace engine {

class RenderTexture;

enum class TextureFormat { RGB24, RGBA32 };

class Texture2D : public Object {
public:
    // A black (RGB) or transparent (RGBA) texture. Throws std::invalid_argument for a size outside
    // 1 to ImageDecoder::kMaxDimension on either side.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, std::string name = {});
    ~Texture2D() override;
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
    // The pixels of the block of blockWidth x blockHeight from column x, row y (from the bottom), rows
    // from the bottom. Throws std::invalid_argument unless the block lies inside the texture.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // The texture sampled bilinearly at (u, v): 0 is the left (bottom) edge of the first pixel, 1 the
    // right (top) edge of the last; beyond the outer pixel centres the edge pixels repeat.
    Color GetPixelBilinear(float u, float v) const;
    // Copies the pixels of `rect` (pixels of `source` from its bottom-left corner, cut to whole pixels
    // by truncation) to this texture with the rectangle's corner at column destX, row destY (from the
    // bottom), as straight colours; the parts outside either picture are left out. Shows once Apply is
    // called.
    void ReadPixels(const RenderTexture& source, Rect rect, int destX, int destY);
    // The pixels as a PNG file (RGB or RGBA as the texture is). Throws std::runtime_error when the
    // encoder fails.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // The pixels as a baseline JPEG file of `quality` (clamped to 1 to 100); alpha is dropped. Throws
    // std::runtime_error when the encoder fails.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    // Throws std::invalid_argument, changing nothing, unless there are width x height colours.
    void SetPixels(const std::vector<Color>& colors);
    // Hands the pixels as they are now to the renderer.
    void Apply();
    // What the renderer draws: premultiplied RGBA, rows from the top.
    const std::vector<std::uint8_t>& drawnPixels() const;
    // Counts, over every texture, the times a drawn copy's bytes were freed (a texture destroyed, its
    // copy remade in new memory): whoever keeps drawnPixels().data() across other work checks it did
    // not move. Main thread.
    static std::uint64_t DrawnCopiesReleased() { return _drawnCopiesReleased; }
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
    // A half-open rectangle of stored pixels (rows from the top).
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    std::size_t Offset(int x, int y) const;
    // Marks pixels of stored rows [y0, y1) and columns [x0, x1) as written since the last hand-over.
    void Touch(int x0, int y0, int x1, int y1);
    // Converts the stored rows [y0, y1), columns [x0, x1) into the drawn copy.
    void ConvertDrawn(int x0, int y0, int x1, int y1) const;

    int _width;
    int _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    mutable std::vector<std::uint8_t> _drawn;
    mutable bool _drawnStale = true;  // the drawn copy is remade whole at the next use
    mutable bool _drawnOpaque = false;
    mutable std::size_t _drawnTranslucent = 0;  // pixels of the drawn copy with an alpha below 255
    // Written since the last hand-over (stored rows, from the top; empty when x1 <= x0), and what Apply
    // handed over that the drawn copy has not taken yet.
    Region _touched;
    mutable Region _applied;
    mutable std::uint64_t _drawnRevision = 0;
    static inline std::uint64_t _drawnCopiesReleased = 0;
};

}  // namespace engine
