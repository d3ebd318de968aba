#include "engine/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {

// Pixels are handled as 32-bit words with red in the lowest byte.
static_assert(std::endian::native == std::endian::little);

namespace {

using Vertex = Rasterizer::Vertex;
using PixelRect = Rasterizer::PixelRect;

constexpr int kAttributes = 6;  // r, g, b, a (0 to 256), u, v (texels)

// The attributes of a triangle as planes over the target: value(x, y) = at0 + (x - x0) dx + (y - y0) dy.
struct Planes {
    float x0, y0;
    float at0[kAttributes];
    float dx[kAttributes];
    float dy[kAttributes];
};

// An edge from its upper end (smaller y) down. Both triangles beside an edge build it from the same two
// vertices in the same order, so they compute the same crossing for every row, bit for bit.
struct Edge {
    float x, y, dxdy;
    Edge(const Vertex& a, const Vertex& b) : x(a.x), y(a.y), dxdy((b.x - a.x) / (b.y - a.y)) {}
    float At(float row) const { return x + (row - y) * dxdy; }
};

// Calls span(y, x0, x1) for every row y of the triangle inside `clip`, with the pixels x0 <= x < x1
// whose centres are inside it.
template <class Span>
void Walk(const Vertex& a, const Vertex& b, const Vertex& c, const PixelRect& clip, Span&& span) {
    const Vertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const Vertex* p, const Vertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); });
    const Vertex &top = *v[0], &mid = *v[1], &bottom = *v[2];
    if (!(bottom.y > top.y)) return;
    const float cross = (mid.x - top.x) * (bottom.y - top.y) - (mid.y - top.y) * (bottom.x - top.x);
    if (!(cross != 0) || !std::isfinite(cross)) return;  // no area, or not finite
    const bool midOnLeft = cross < 0;  // y runs down
    const Edge longEdge(top, bottom);
    auto rows = [&](const Vertex& from, const Vertex& to, auto&& shortEdge) {
        int y0 = static_cast<int>(std::ceil(from.y - 0.5f));
        int y1 = static_cast<int>(std::ceil(to.y - 0.5f));
        y0 = std::max(y0, clip.y0);
        y1 = std::min(y1, clip.y1);
        for (int y = y0; y < y1; ++y) {
            const float row = static_cast<float>(y) + 0.5f;
            const float left = midOnLeft ? shortEdge.At(row) : longEdge.At(row);
            const float right = midOnLeft ? longEdge.At(row) : shortEdge.At(row);
            const int x0 = std::max(static_cast<int>(std::ceil(left - 0.5f)), clip.x0);
            const int x1 = std::min(static_cast<int>(std::ceil(right - 0.5f)), clip.x1);
            if (x0 < x1) span(y, x0, x1);
        }
    };
    if (mid.y > top.y) rows(top, mid, Edge(top, mid));
    if (bottom.y > mid.y) rows(mid, bottom, Edge(mid, bottom));
}

Planes MakePlanes(const Vertex& a, const Vertex& b, const Vertex& c, const Rasterizer::Texture* texture) {
    const float tw = texture ? static_cast<float>(texture->width) : 1.0f;
    const float th = texture ? static_cast<float>(texture->height) : 1.0f;
    auto attrs = [&](const Vertex& v, float* out) {
        out[0] = v.r * 256.0f;
        out[1] = v.g * 256.0f;
        out[2] = v.b * 256.0f;
        out[3] = v.a * 256.0f;
        out[4] = v.u * tw - 0.5f;
        out[5] = (1.0f - v.v) * th - 0.5f;
    };
    float A[kAttributes], B[kAttributes], C[kAttributes];
    attrs(a, A);
    attrs(b, B);
    attrs(c, C);
    Planes p;
    p.x0 = a.x;
    p.y0 = a.y;
    const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    const float det = e1x * e2y - e2x * e1y;
    for (int k = 0; k < kAttributes; ++k) {
        const float d1 = B[k] - A[k], d2 = C[k] - A[k];
        p.at0[k] = A[k];
        p.dx[k] = (d1 * e2y - d2 * e1y) / det;
        p.dy[k] = (d2 * e1x - d1 * e2x) / det;
    }
    return p;
}

// Fixed-point values at the centre of pixel (x, y) and their steps to the right.
struct SpanStart {
    std::int32_t color[4], dcolor[4];  // 8.8 (256 is one)
    std::int64_t u, v, du, dv;          // 16.16 texels
};

SpanStart StartAt(const Planes& p, int x, int y) {
    const float fx = static_cast<float>(x) + 0.5f - p.x0, fy = static_cast<float>(y) + 0.5f - p.y0;
    SpanStart s;
    for (int k = 0; k < 4; ++k) {
        const float value = p.at0[k] + fx * p.dx[k] + fy * p.dy[k];
        s.color[k] = static_cast<std::int32_t>(std::clamp(value, 0.0f, 256.0f) * 256.0f);
        s.dcolor[k] = static_cast<std::int32_t>(p.dx[k] * 256.0f);
    }
    // Texture coordinates far outside the texture are held near it: the edge texels repeat anyway.
    auto fixed = [](float value) { return static_cast<std::int64_t>(std::clamp(value, -1.0e7f, 1.0e7f) * 65536.0f); };
    s.u = fixed(p.at0[4] + fx * p.dx[4] + fy * p.dy[4]);
    s.v = fixed(p.at0[5] + fx * p.dx[5] + fy * p.dy[5]);
    s.du = fixed(p.dx[4]);
    s.dv = fixed(p.dx[5]);
    return s;
}

inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {  // f: 0 to 256
    const std::uint32_t rb = (((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

inline std::uint32_t Sample(const Rasterizer::Texture& t, std::int64_t u, std::int64_t v) {
    const auto* texels = reinterpret_cast<const std::uint32_t*>(t.texels);
    const std::int64_t tx = u >> 16, ty = v >> 16;
    const std::uint32_t fx = static_cast<std::uint32_t>((u >> 8) & 0xFF), fy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    const int maxX = t.width - 1, maxY = t.height - 1;
    const int x0 = static_cast<int>(std::clamp<std::int64_t>(tx, 0, maxX));
    const int x1 = static_cast<int>(std::clamp<std::int64_t>(tx + 1, 0, maxX));
    const int y0 = static_cast<int>(std::clamp<std::int64_t>(ty, 0, maxY));
    const int y1 = static_cast<int>(std::clamp<std::int64_t>(ty + 1, 0, maxY));
    const std::uint32_t* r0 = texels + static_cast<std::size_t>(y0) * t.width;
    const std::uint32_t* r1 = texels + static_cast<std::size_t>(y1) * t.width;
    return Lerp(Lerp(r0[x0], r0[x1], fx), Lerp(r1[x0], r1[x1], fx), fy);
}

inline std::uint32_t Modulate(std::uint32_t texel, const std::int32_t* c) {
    const std::uint32_t r = ((texel & 0xFF) * static_cast<std::uint32_t>(c[0] >> 8)) >> 8;
    const std::uint32_t g = (((texel >> 8) & 0xFF) * static_cast<std::uint32_t>(c[1] >> 8)) >> 8;
    const std::uint32_t b = (((texel >> 16) & 0xFF) * static_cast<std::uint32_t>(c[2] >> 8)) >> 8;
    const std::uint32_t a = ((texel >> 24) * static_cast<std::uint32_t>(c[3] >> 8)) >> 8;
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline std::uint32_t ColorOf(const std::int32_t* c) {
    auto byte = [](std::int32_t v) { return static_cast<std::uint32_t>(std::min(255, v >> 8)); };
    return byte(c[0]) | (byte(c[1]) << 8) | (byte(c[2]) << 16) | (byte(c[3]) << 24);
}

// Premultiplied "over": dst = src + dst (1 - src alpha).
inline void Blend(std::uint32_t& dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) {
        dst = src;
        return;
    }
    if (src == 0) return;
    const std::uint32_t keep = 256 - (sa + (sa >> 7));
    const std::uint32_t rb = (((dst & 0x00FF00FFu) * keep) >> 8) & 0x00FF00FFu;
    const std::uint32_t ag = ((((dst >> 8) & 0x00FF00FFu) * keep) >> 8) & 0x00FF00FFu;
    dst = src + (rb | (ag << 8));
}

bool IsConstantWhite(const Vertex& a, const Vertex& b, const Vertex& c) {
    for (const Vertex* v : {&a, &b, &c})
        if (v->r < 1.0f || v->g < 1.0f || v->b < 1.0f || v->a < 1.0f) return false;
    return true;
}

// One span of pixels, specialised on whether there is a texture, a mask and a colour to multiply.
template <bool kTextured, bool kMasked, bool kWhite>
void Fill(std::uint32_t* row, int y, int x0, int x1, SpanStart s, const Rasterizer::Texture* texture,
          const Rasterizer::Coverage* mask) {
    for (int x = x0; x < x1; ++x) {
        if (!kMasked || mask->At(x, y)) {
            std::uint32_t src;
            if constexpr (kTextured) {
                src = Sample(*texture, s.u, s.v);
                if constexpr (!kWhite) src = Modulate(src, s.color);
            } else {
                src = ColorOf(s.color);
            }
            Blend(row[x], src);
        }
        if constexpr (kTextured) {
            s.u += s.du;
            s.v += s.dv;
        }
        if constexpr (!kWhite || !kTextured)
            for (int k = 0; k < 4; ++k) s.color[k] = std::clamp(s.color[k] + s.dcolor[k], 0, 65536);
    }
}

}  // namespace

Rasterizer::PixelRect Rasterizer::PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Rasterizer::DrawTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Texture* texture,
                              PixelRect clip, const Coverage* mask) {
    clip = clip.Intersect(Bounds());
    if (mask) clip = clip.Intersect(mask->box);
    if (clip.empty()) return;
    if (texture && (!texture->texels || texture->width < 1 || texture->height < 1)) texture = nullptr;
    const Planes planes = MakePlanes(v0, v1, v2, texture);
    auto* pixels = reinterpret_cast<std::uint32_t*>(_target.data());
    const int width = _target.width();
    const bool white = IsConstantWhite(v0, v1, v2);
    using FillFn = void (*)(std::uint32_t*, int, int, int, SpanStart, const Texture*, const Coverage*);
    FillFn fill;
    if (texture) {
        if (mask) fill = white ? &Fill<true, true, true> : &Fill<true, true, false>;
        else fill = white ? &Fill<true, false, true> : &Fill<true, false, false>;
    } else {
        fill = mask ? &Fill<false, true, false> : &Fill<false, false, false>;
    }
    Walk(v0, v1, v2, clip, [&](int y, int x0, int x1) {
        fill(pixels + static_cast<std::size_t>(y) * width, y, x0, x1, StartAt(planes, x0, y), texture, mask);
    });
}

void Rasterizer::CoverTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Texture* texture,
                               PixelRect clip, const Coverage* parent, Coverage& out) {
    clip = clip.Intersect(out.box);
    if (parent) clip = clip.Intersect(parent->box);
    if (clip.empty()) return;
    if (texture && (!texture->texels || texture->width < 1 || texture->height < 1)) texture = nullptr;
    const Planes planes = MakePlanes(v0, v1, v2, texture);
    const int boxWidth = out.box.x1 - out.box.x0;
    Walk(v0, v1, v2, clip, [&](int y, int x0, int x1) {
        SpanStart s = StartAt(planes, x0, y);
        std::uint8_t* bits = out.bits.data() + static_cast<std::size_t>(y - out.box.y0) * boxWidth - out.box.x0;
        for (int x = x0; x < x1; ++x) {
            std::uint32_t alpha = static_cast<std::uint32_t>(std::clamp(s.color[3], 0, 65536) >> 8);
            if (texture) alpha = (Sample(*texture, s.u, s.v) >> 24) * alpha >> 8;
            if (alpha > 0 && (!parent || parent->At(x, y))) bits[x] = 1;
            s.u += s.du;
            s.v += s.dv;
            s.color[3] += s.dcolor[3];
        }
    });
}

}  // namespace engine
