#pragma once
// Draws triangles into a RenderTexture on one core: vertex colours, a texture sampled bilinearly
// (edge texels repeat beyond the texture), premultiplied-alpha "over" blending, a clip rectangle and a
// coverage mask. Pixels are sampled at their centres; a pixel on an edge shared by two triangles is
// drawn by exactly one of them (left and top edges are inside, right and bottom ones outside), so the
// two halves of a quad never blend the diagonal twice. Rows are walked as spans with fixed-point
// stepping of the colour and texture coordinates.
//
// Coordinates are target pixels: x to the right, y down from the top row; pixel (i, j) covers
// [i, i + 1) x [j, j + 1).

#include <cstdint>
#include <vector>

#include "engine/image/RenderTexture.h"

namespace engine {

class Rasterizer {
public:
    // A half-open rectangle of pixels.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        PixelRect Intersect(const PixelRect& o) const;
    };

    struct Vertex {
        float x = 0, y = 0;           // target pixels
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0 to 1
        float u = 0, v = 0;           // texture coordinates (0 to 1, v up)
    };

    // A texture as the rasterizer reads it: premultiplied RGBA, rows from the top.
    struct Texture {
        const std::uint8_t* texels = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every texel's alpha is 255
    };

    // Where a stencil-like mask lets pixels through: one byte a pixel of `box` (0: masked out).
    struct Coverage {
        PixelRect box;
        std::vector<std::uint8_t> bits;
        std::uint64_t signature = 0;  // a digest of what decided the bits (for redrawing only changes)
        bool At(int x, int y) const { return bits[static_cast<std::size_t>(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)] != 0; }
    };

    explicit Rasterizer(RenderTexture& target) : _target(target) {}

    PixelRect Bounds() const { return {0, 0, _target.width(), _target.height()}; }

    // Blends the triangle over the target inside `clip` (cut to the target) and, when given, `mask`.
    // `texture` null draws the vertex colours alone. `opacity`, when given, multiplies what is drawn by
    // its alpha, sampled bilinearly at the same texture coordinates (its own size may differ).
    void DrawTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Texture* texture, PixelRect clip,
                      const Coverage* mask, const Texture* opacity = nullptr);
    // Marks in `out` the pixels inside `clip` and `parent` (when given) where the triangle covers with
    // an alpha above zero. `out.box` must lie inside the target.
    static void CoverTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Texture* texture,
                              PixelRect clip, const Coverage* parent, Coverage& out);

private:
    RenderTexture& _target;
};

}  // namespace engine
