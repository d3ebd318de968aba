#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define THISTLE_RASTER_AVX2 1
#endif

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

// The first pixel whose centre is at or beyond `edge`, held to a range no target reaches past (so that
// the conversion is defined for any finite value).
inline int FirstCentreFrom(float edge) {
    return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), -1.0e8f, 1.0e8f));
}

// Calls span(y, x0, x1) for every row y of the triangle inside `clip`, with the pixels x0 <= x < x1
// whose centres are inside it.
template <class Span>
void Walk(const Vertex& a, const Vertex& b, const Vertex& c, const PixelRect& clip, Span&& span) {
    for (const Vertex* p : {&a, &b, &c})
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
    const Vertex* v[3] = {&a, &b, &c};
    std::sort(v, v + 3, [](const Vertex* p, const Vertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); });
    const Vertex &top = *v[0], &mid = *v[1], &bottom = *v[2];
    if (!(bottom.y > top.y)) return;
    const double cross = (static_cast<double>(mid.x) - top.x) * (static_cast<double>(bottom.y) - top.y) -
                         (static_cast<double>(mid.y) - top.y) * (static_cast<double>(bottom.x) - top.x);
    if (!(cross != 0) || !std::isfinite(cross)) return;  // no area, or not finite
    const bool midOnLeft = cross < 0;  // y runs down
    const Edge longEdge(top, bottom);
    auto rows = [&](const Vertex& from, const Vertex& to, auto&& shortEdge) {
        int y0 = FirstCentreFrom(from.y);
        int y1 = FirstCentreFrom(to.y);
        y0 = std::max(y0, clip.y0);
        y1 = std::min(y1, clip.y1);
        for (int y = y0; y < y1; ++y) {
            const float row = static_cast<float>(y) + 0.5f;
            const float left = midOnLeft ? shortEdge.At(row) : longEdge.At(row);
            const float right = midOnLeft ? longEdge.At(row) : shortEdge.At(row);
            if (!std::isfinite(left) || !std::isfinite(right)) continue;
            const int x0 = std::max(FirstCentreFrom(left), clip.x0);
            const int x1 = std::min(FirstCentreFrom(right), clip.x1);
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
    const double e1x = static_cast<double>(b.x) - a.x, e1y = static_cast<double>(b.y) - a.y;
    const double e2x = static_cast<double>(c.x) - a.x, e2y = static_cast<double>(c.y) - a.y;
    const double det = e1x * e2y - e2x * e1y;
    for (int k = 0; k < kAttributes; ++k) {
        const double d1 = static_cast<double>(B[k]) - A[k], d2 = static_cast<double>(C[k]) - A[k];
        p.at0[k] = A[k];
        p.dx[k] = static_cast<float>(std::clamp((d1 * e2y - d2 * e1y) / det, -1.0e30, 1.0e30));
        p.dy[k] = static_cast<float>(std::clamp((d2 * e1x - d1 * e2x) / det, -1.0e30, 1.0e30));
    }
    return p;
}

// Fixed-point values at the centre of pixel (x, y) and their steps to the right.
struct SpanStart {
    std::int32_t color[4], dcolor[4];  // 8.8 (256 is one)
    std::int64_t u, v, du, dv;          // 16.16 texels
};

// NaN (from a triangle too thin to have gradients) reads as 0, so that every conversion is defined.
inline float Defined(float v) { return std::isnan(v) ? 0.0f : v; }

SpanStart StartAt(const Planes& p, int x, int y) {
    const float fx = static_cast<float>(x) + 0.5f - p.x0, fy = static_cast<float>(y) + 0.5f - p.y0;
    SpanStart s;
    for (int k = 0; k < 4; ++k) {
        const float value = p.at0[k] + fx * p.dx[k] + fy * p.dy[k];
        s.color[k] = static_cast<std::int32_t>(std::clamp(Defined(value), 0.0f, 256.0f) * 256.0f);
        s.dcolor[k] = static_cast<std::int32_t>(std::clamp(Defined(p.dx[k]), -65536.0f, 65536.0f) * 256.0f);
    }
    // Texture coordinates far outside the texture are held near it: the edge texels repeat anyway.
    auto fixed = [](float value) {
        return static_cast<std::int64_t>(std::clamp(Defined(value), -1.0e7f, 1.0e7f) * 65536.0f);
    };
    s.u = fixed(p.at0[4] + fx * p.dx[4] + fy * p.dy[4]);
    s.v = fixed(p.at0[5] + fx * p.dx[5] + fy * p.dy[5]);
    s.du = fixed(p.dx[4]);
    s.dv = fixed(p.dx[5]);
    return s;
}

// Texel weights have 7 bits (0 to 128), so that the vector form below keeps every product in 16 bits
// and gives the same values as this one.
inline std::uint32_t Weight(std::int64_t fixed) { return static_cast<std::uint32_t>((fixed >> 9) & 0x7F); }

inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {  // f: 0 to 128
    const std::uint32_t rb = (((a & 0x00FF00FFu) * (128 - f) + (b & 0x00FF00FFu) * f) >> 7) & 0x00FF00FFu;
    const std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * (128 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 7) & 0x00FF00FFu;
    return rb | (ag << 8);
}

inline std::uint32_t Sample(const Rasterizer::Texture& t, std::int64_t u, std::int64_t v) {
    const auto* texels = reinterpret_cast<const std::uint32_t*>(t.texels);
    const std::int64_t tx = u >> 16, ty = v >> 16;
    const std::uint32_t fx = Weight(u), fy = Weight(v);
    const int maxX = t.width - 1, maxY = t.height - 1;
    const int x0 = static_cast<int>(std::clamp<std::int64_t>(tx, 0, maxX));
    const int x1 = static_cast<int>(std::clamp<std::int64_t>(tx + 1, 0, maxX));
    const int y0 = static_cast<int>(std::clamp<std::int64_t>(ty, 0, maxY));
    const int y1 = static_cast<int>(std::clamp<std::int64_t>(ty + 1, 0, maxY));
    const std::uint32_t* r0 = texels + static_cast<std::size_t>(y0) * t.width;
    const std::uint32_t* r1 = texels + static_cast<std::size_t>(y1) * t.width;
    return Lerp(Lerp(r0[x0], r1[x0], fy), Lerp(r0[x1], r1[x1], fy), fx);  // down the columns, then across
}

// texel x colour, rounded; the colour's channels are 8.8 (256 is one).
inline std::uint32_t Modulate(std::uint32_t texel, const std::int32_t* c) {
    auto channel = [&](int shift, int k) {
        return ((((texel >> shift) & 0xFF) * static_cast<std::uint32_t>(c[k] >> 8) + 128) >> 8) << shift;
    };
    return channel(0, 0) | channel(8, 1) | channel(16, 2) | channel(24, 3);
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

bool IsWhite(const Vertex& v) { return v.r >= 1.0f && v.g >= 1.0f && v.b >= 1.0f && v.a >= 1.0f; }

bool SameColor(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto same = [](const Vertex& p, const Vertex& q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    return same(a, b) && same(a, c);
}

// How a span's colour is found: white (the texel as it is), one colour for the whole span, or a
// colour stepped from pixel to pixel.
enum class Tint { White, Constant, Stepped, Opaque };  // Opaque: white over an opaque texture

// Texels along a span where v does not change and every u stays inside the texture: one row of
// texels, already mixed down from the two texture rows the span lies between (each texel column once
// for the whole span rather than once a pixel), read without clamping. `row` holds the texels from
// column `first` on.
struct RowSampler {
    const std::uint32_t* row;
    std::size_t first;
    std::uint32_t operator()(std::int64_t u, std::int64_t) const {
        const std::size_t tx = static_cast<std::size_t>(u >> 16) - first;
        return Lerp(row[tx], row[tx + 1], Weight(u));
    }
    // The alpha of operator(), alone.
    std::uint32_t Alpha(std::int64_t u, std::int64_t) const {
        const std::size_t tx = static_cast<std::size_t>(u >> 16) - first;
        const std::uint32_t fx = Weight(u);
        return ((row[tx] >> 24) * (128 - fx) + (row[tx + 1] >> 24) * fx) >> 7;
    }
};

struct ClampedSampler {
    const Rasterizer::Texture* texture;
    std::uint32_t operator()(std::int64_t u, std::int64_t v) const { return Sample(*texture, u, v); }
    std::uint32_t Alpha(std::int64_t u, std::int64_t v) const { return Sample(*texture, u, v) >> 24; }
};

struct WhiteSampler {
    std::uint32_t operator()(std::int64_t, std::int64_t) const { return 0xFFFFFFFFu; }
    std::uint32_t Alpha(std::int64_t, std::int64_t) const { return 255; }
};

template <class Sampler, bool kMasked, Tint kTint>
void FillSpan(std::uint32_t* row, int y, int x0, int x1, SpanStart s, const Sampler& sample,
              const Rasterizer::Coverage* mask) {
    for (int x = x0; x < x1; ++x) {
        if (!kMasked || mask->At(x, y)) {
            std::uint32_t src = sample(s.u, s.v);
            if constexpr (kTint == Tint::Constant || kTint == Tint::Stepped) src = Modulate(src, s.color);
            Blend(row[x], src);
        }
        s.u += s.du;
        s.v += s.dv;
        if constexpr (kTint == Tint::Stepped)
            for (int k = 0; k < 4; ++k) s.color[k] = std::clamp(s.color[k] + s.dcolor[k], 0, 65536);
    }
}

#if defined(THISTLE_RASTER_AVX2)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// (left (128 - fx) + right fx) >> 7 in 16-bit lanes, then times `color` (8.8) when tinted.
template <Tint kTint>
__attribute__((target("avx2"), always_inline)) inline __m256i MixAvx2(__m256i left, __m256i right, __m256i take, __m256i color) {
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i keep = _mm256_sub_epi16(half, take);
    __m256i texel = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(left, keep), _mm256_mullo_epi16(right, take)), 7);
    if constexpr (kTint == Tint::Constant) texel = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(texel, color), half), 8);
    return texel;
}

// Premultiplied "over" in 16-bit lanes (as Blend: no test of alpha needed).
__attribute__((target("avx2"), always_inline)) inline __m256i BlendAvx2(__m256i src, __m256i dst) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_add_epi16(alpha, _mm256_srli_epi16(alpha, 7)));
    return _mm256_add_epi16(src, _mm256_srli_epi16(_mm256_mullo_epi16(dst, keep), 8));
}

// FillRowVector's unmasked steps eight pixels at a time, for processors with AVX2 (chosen at run
// time): the same arithmetic in 16-bit lanes, so the same values. Every u of the span lies inside the
// row of texels, so it fits 32 bits and steps exactly in them. Returns how many of the n pixels it drew
// (a multiple of eight); the rest are left to the caller.
template <Tint kTint>
__attribute__((target("avx2"))) int FillRowAvx2(std::uint32_t* row, int n, const SpanStart& s, const RowSampler& rows) {
    const __m256i zero = _mm256_setzero_si256();
    const short c0 = static_cast<short>(s.color[0] >> 8), c1 = static_cast<short>(s.color[1] >> 8),
                c2 = static_cast<short>(s.color[2] >> 8), c3 = static_cast<short>(s.color[3] >> 8);
    const __m256i color = _mm256_setr_epi16(c0, c1, c2, c3, c0, c1, c2, c3, c0, c1, c2, c3, c0, c1, c2, c3);
    const __m256i weightMask = _mm256_set1_epi32(0x7F);
    const __m256i first = _mm256_set1_epi32(static_cast<int>(rows.first));
    const auto du = static_cast<std::uint32_t>(s.du);
    const __m256i steps = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(static_cast<int>(du)));
    const __m256i step8 = _mm256_set1_epi32(static_cast<int>(du * 8));
    const int* texels = reinterpret_cast<const int*>(rows.row);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(s.u))), steps);
    int x = 0;
    for (; x + 8 <= n; x += 8, u = _mm256_add_epi32(u, step8)) {
        const __m256i at = _mm256_sub_epi32(_mm256_srli_epi32(u, 16), first);
        const __m256i left = _mm256_i32gather_epi32(texels, at, 4), right = _mm256_i32gather_epi32(texels + 1, at, 4);
        // Each pixel's weight in the 16-bit lanes of its four channels.
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(u, 9), weightMask);
        const __m256i fx2 = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16));
        const __m256i low = MixAvx2<kTint>(_mm256_unpacklo_epi8(left, zero), _mm256_unpacklo_epi8(right, zero),
                                           _mm256_unpacklo_epi32(fx2, fx2), color);
        const __m256i high = MixAvx2<kTint>(_mm256_unpackhi_epi8(left, zero), _mm256_unpackhi_epi8(right, zero),
                                            _mm256_unpackhi_epi32(fx2, fx2), color);
        __m256i* out = reinterpret_cast<__m256i*>(row + x);
        if constexpr (kTint == Tint::Opaque) {
            _mm256_storeu_si256(out, _mm256_packus_epi16(low, high));
        } else {
            const __m256i dst = _mm256_loadu_si256(out);
            _mm256_storeu_si256(out, _mm256_packus_epi16(BlendAvx2(low, _mm256_unpacklo_epi8(dst, zero)),
                                                         BlendAvx2(high, _mm256_unpackhi_epi8(dst, zero))));
        }
    }
    return x;
}
#endif

#if defined(__SSE2__)
// FillSpan over a RowSampler with a white or constant tint in 16-bit lanes, four pixels a step (one at
// a time at the end, or where a mask decides): the same arithmetic as the scalar code, so the same
// values. A pixel's two texels are interleaved channel by channel and weighed in one multiply-add
// ((left (128 - fx) + right fx), at most 32640, so it packs to 16 bits unchanged). The blend needs
// no test of alpha: a keep factor of 0 (opaque) gives the source and 256 (nothing) the destination.
template <bool kMasked, Tint kTint>
void FillRowVector(std::uint32_t* row, int y, int x0, int x1, SpanStart s, const RowSampler& rows,
                   const Rasterizer::Coverage* mask) {
    const __m128i zero = _mm_setzero_si128();
    const short c0 = static_cast<short>(s.color[0] >> 8), c1 = static_cast<short>(s.color[1] >> 8),
                c2 = static_cast<short>(s.color[2] >> 8), c3 = static_cast<short>(s.color[3] >> 8);
    const __m128i color = _mm_setr_epi16(c0, c1, c2, c3, c0, c1, c2, c3);
    const __m128i half = _mm_set1_epi16(128), full = _mm_set1_epi16(256);
    // The weighed channels of the pixel at u, red to alpha in four 32-bit lanes.
    auto weigh = [&](std::int64_t u) {
        const std::uint32_t fx = Weight(u);
        const std::uint32_t* at = rows.row + (static_cast<std::size_t>(u >> 16) - rows.first);
        const __m128i texels = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));  // left, right
        const __m128i channels = _mm_unpacklo_epi8(_mm_unpacklo_epi8(texels, _mm_srli_si128(texels, 4)), zero);
        return _mm_madd_epi16(channels, _mm_set1_epi32(static_cast<int>((fx << 16) | (128 - fx))));
    };
    // The texels of the pixels at u and u2 (lanes 0-3 and 4-7), tinted.
    auto texels = [&](std::int64_t u, std::int64_t u2) {
        __m128i texel = _mm_srli_epi16(_mm_packs_epi32(weigh(u), weigh(u2)), 7);
        if constexpr (kTint == Tint::Constant)
            texel = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texel, color), half), 8);
        return texel;
    };
    // Source over destination, both as 16-bit lanes; the result in 16-bit lanes.
    auto blend = [&](__m128i src, __m128i dst) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        const __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(alpha, _mm_srli_epi16(alpha, 7)));
        return _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
    };
    int x = x0;
    if constexpr (!kMasked) {
#if defined(THISTLE_RASTER_AVX2)
        if (x1 - x0 >= 8 && HasAvx2()) {
            const int done = FillRowAvx2<kTint>(row + x0, x1 - x0, s, rows);
            x += done;
            s.u += s.du * done;
        }
#endif
        for (; x + 3 < x1; x += 4, s.u += 4 * s.du) {
            const __m128i front = texels(s.u, s.u + s.du), back = texels(s.u + 2 * s.du, s.u + 3 * s.du);
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            if constexpr (kTint == Tint::Opaque) {
                _mm_storeu_si128(at, _mm_packus_epi16(front, back));
            } else {
                const __m128i dst = _mm_loadu_si128(at);
                _mm_storeu_si128(at, _mm_packus_epi16(blend(front, _mm_unpacklo_epi8(dst, zero)),
                                                      blend(back, _mm_unpackhi_epi8(dst, zero))));
            }
        }
    }
    for (; x < x1; ++x, s.u += s.du) {
        if (kMasked && !mask->At(x, y)) continue;
        const __m128i src = texels(s.u, s.u);
        const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero);
        row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(blend(src, dst), zero)));
    }
}
#endif

// The pixels i of [0, n) of a span whose u + i du lies in [0, maxU): [first, last).
std::pair<int, int> InsideRange(std::int64_t u, std::int64_t du, std::int64_t maxU, int n) {
    auto inside = [&](int i) {
        const std::int64_t at = u + du * i;
        return at >= 0 && at < maxU;
    };
    if (du == 0) return inside(0) ? std::pair{0, n} : std::pair{0, 0};
    // The line crosses 0 and maxU once each; start from the estimate and correct by single steps.
    const double lo = (du > 0 ? -static_cast<double>(u) : static_cast<double>(maxU - u)) / static_cast<double>(du);
    const double hi = (du > 0 ? static_cast<double>(maxU - u) : -static_cast<double>(u)) / static_cast<double>(du);
    int first = static_cast<int>(std::clamp(std::ceil(lo), 0.0, static_cast<double>(n)));
    int last = static_cast<int>(std::clamp(std::ceil(hi), 0.0, static_cast<double>(n)));
    while (first > 0 && inside(first - 1)) --first;
    while (first < n && !inside(first)) ++first;
    if (last < first) last = first;
    while (last < n && inside(last)) ++last;
    while (last > first && !inside(last - 1)) --last;
    return {first, last};
}

// Splits a textured span of n pixels by how its texels are read and calls
// visit(sampler, first, last, start) for each part, `start` being the values at pixel `first`: along a
// row of the texture (v constant and inside), the middle part where both texels of every pixel are
// inside goes without clamping, the ends (the outer half texel) and every other span clamped.
template <class Visit>
void SplitSpan(const SpanStart& s, int n, const Rasterizer::Texture& texture, Visit&& visit) {
    const ClampedSampler clamped{&texture};
    const std::int64_t maxV = static_cast<std::int64_t>(texture.height - 1) << 16;
    if (s.dv != 0 || s.v < 0 || s.v >= maxV) {
        visit(clamped, 0, n, s);
        return;
    }
    const std::int64_t maxU = static_cast<std::int64_t>(texture.width - 1) << 16;
    const auto [first, last] = InsideRange(s.u, s.du, maxU, n);
    auto at = [&](int i) {
        SpanStart t = s;
        t.u += s.du * i;
        for (int k = 0; k < 4; ++k) t.color[k] = std::clamp(s.color[k] + s.dcolor[k] * i, 0, 65536);
        return t;
    };
    if (first > 0) visit(clamped, 0, first, s);
    if (last > first) {
        const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.texels);
        const std::size_t ty = static_cast<std::size_t>(s.v >> 16);
        const std::uint32_t* row0 = texels + ty * texture.width;
        const std::uint32_t fy = Weight(s.v);
        const std::int64_t u0 = s.u + s.du * first, u1 = s.u + s.du * (last - 1);
        const std::size_t from = static_cast<std::size_t>(std::min(u0, u1) >> 16);
        const std::size_t to = static_cast<std::size_t>(std::max(u0, u1) >> 16) + 1;  // inside: maxU excludes the last
        if (fy == 0) {
            visit(RowSampler{row0 + from, from}, first, last, at(first));
        } else {
            thread_local std::vector<std::uint32_t> mixed;
            mixed.resize(to - from + 1);
            const std::uint32_t* row1 = row0 + texture.width;
            std::size_t x = from;
#if defined(__SSE2__)
            // Four texels a step in 16-bit lanes: Lerp's arithmetic, channel by channel.
            const __m128i zero = _mm_setzero_si128();
            const __m128i keep = _mm_set1_epi16(static_cast<short>(128 - fy)), take = _mm_set1_epi16(static_cast<short>(fy));
            for (; x + 4 <= to + 1; x += 4) {
                const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + x));
                const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + x));
                auto mix = [&](__m128i a, __m128i b) {
                    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, take)), 7);
                };
                const __m128i low = mix(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero));
                const __m128i high = mix(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed.data() + (x - from)), _mm_packus_epi16(low, high));
            }
#endif
            for (; x <= to; ++x) mixed[x - from] = Lerp(row0[x], row1[x], fy);
            visit(RowSampler{mixed.data(), from}, first, last, at(first));
        }
    }
    if (last < n) visit(clamped, last, n, at(last));
}

template <bool kMasked, Tint kTint>
void FillWith(std::uint32_t* row, int y, int x0, int x1, const SpanStart& s, const Rasterizer::Texture* texture,
              const Rasterizer::Coverage* mask) {
    if (!texture) {
        FillSpan<WhiteSampler, kMasked, kTint>(row, y, x0, x1, s, WhiteSampler{}, mask);
        return;
    }
    SplitSpan(s, x1 - x0, *texture, [&](const auto& sampler, int first, int last, const SpanStart& start) {
        using Sampler = std::decay_t<decltype(sampler)>;
#if defined(__SSE2__)
        if constexpr (std::is_same_v<Sampler, RowSampler> && kTint != Tint::Stepped) {
            FillRowVector<kMasked, kTint>(row, y, x0 + first, x0 + last, start, sampler, mask);
            return;
        }
#endif
        FillSpan<Sampler, kMasked, kTint>(row, y, x0 + first, x0 + last, start, sampler, mask);
    });
}

// A triangle whose opacity a second texture scales: one pixel at a time, both textures clamped at
// their edges. Rare enough (a scratch card's cover) not to need the span splitting above.
void DrawWithOpacity(std::uint32_t* pixels, int width, const Vertex& v0, const Vertex& v1, const Vertex& v2,
                     const Rasterizer::Texture* texture, const Rasterizer::Texture& opacity, const PixelRect& clip,
                     const Rasterizer::Coverage* mask) {
    const Planes planes = MakePlanes(v0, v1, v2, texture);
    const Planes masks = MakePlanes(v0, v1, v2, &opacity);
    Walk(v0, v1, v2, clip, [&](int y, int x0, int x1) {
        SpanStart s = StartAt(planes, x0, y);
        SpanStart m = StartAt(masks, x0, y);
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        for (int x = x0; x < x1; ++x) {
            if (!mask || mask->At(x, y)) {
                std::uint32_t src = texture ? Sample(*texture, s.u, s.v) : 0xFFFFFFFFu;
                src = Modulate(src, s.color);
                // The mask's alpha as a factor of 0 to 256 in the 8.8 form Modulate takes.
                const std::int32_t alpha = static_cast<std::int32_t>(Sample(opacity, m.u, m.v) >> 24);
                const std::int32_t factor = (alpha + (alpha >> 7)) << 8;
                const std::int32_t scale[4] = {factor, factor, factor, factor};
                Blend(row[x], Modulate(src, scale));
            }
            s.u += s.du;
            s.v += s.dv;
            m.u += m.du;
            m.v += m.dv;
            for (int k = 0; k < 4; ++k) s.color[k] = std::clamp(s.color[k] + s.dcolor[k], 0, 65536);
        }
    });
}

}  // namespace

Rasterizer::PixelRect Rasterizer::PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Rasterizer::DrawTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Texture* texture,
                              PixelRect clip, const Coverage* mask, const Texture* opacity) {
    clip = clip.Intersect(Bounds());
    if (mask) clip = clip.Intersect(mask->box);
    if (clip.empty()) return;
    if (texture && (!texture->texels || texture->width < 1 || texture->height < 1)) texture = nullptr;
    if (opacity && opacity->texels && opacity->width > 0 && opacity->height > 0) {
        DrawWithOpacity(reinterpret_cast<std::uint32_t*>(_target.data()), _target.width(), v0, v1, v2, texture, *opacity,
                        clip, mask);
        return;
    }
    const Planes planes = MakePlanes(v0, v1, v2, texture);
    auto* pixels = reinterpret_cast<std::uint32_t*>(_target.data());
    const int width = _target.width();
    // White only with a texture: without one the colour is what is drawn.
    const bool sameColor = SameColor(v0, v1, v2);
    Tint tint = !sameColor ? Tint::Stepped : (texture && IsWhite(v0)) ? Tint::White : Tint::Constant;
    if (tint == Tint::White && texture->opaque) tint = Tint::Opaque;
    using FillFn = void (*)(std::uint32_t*, int, int, int, const SpanStart&, const Texture*, const Coverage*);
    static constexpr FillFn kFills[2][4] = {
        {&FillWith<false, Tint::White>, &FillWith<false, Tint::Constant>, &FillWith<false, Tint::Stepped>,
         &FillWith<false, Tint::Opaque>},
        {&FillWith<true, Tint::White>, &FillWith<true, Tint::Constant>, &FillWith<true, Tint::Stepped>,
         &FillWith<true, Tint::Opaque>}};
    const FillFn fill = kFills[mask ? 1 : 0][static_cast<int>(tint)];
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
        std::uint8_t* bits = out.bits.data() + static_cast<std::size_t>(y - out.box.y0) * boxWidth - out.box.x0;
        auto cover = [&](const auto& sampler, int first, int last, SpanStart s) {
            for (int x = x0 + first; x < x0 + last; ++x) {
                const std::uint32_t alpha = sampler.Alpha(s.u, s.v) * static_cast<std::uint32_t>(s.color[3] >> 8);
                if (alpha > 0 && (!parent || parent->At(x, y))) bits[x] = 1;
                s.u += s.du;
                s.v += s.dv;
                s.color[3] = std::clamp(s.color[3] + s.dcolor[3], 0, 65536);
            }
        };
        const SpanStart start = StartAt(planes, x0, y);
        if (texture) SplitSpan(start, x1 - x0, *texture, cover);
        else cover(WhiteSampler{}, 0, x1 - x0, start);
    });
}

}  // namespace engine
