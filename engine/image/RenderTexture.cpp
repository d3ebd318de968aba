#include "engine/image/RenderTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/image/ImageDecoder.h"
#include "engine/image/JpegWriter.h"
#include "engine/image/RowProgress.h"

namespace engine {

namespace {

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > ImageDecoder::kMaxDimension || height > ImageDecoder::kMaxDimension)
        throw std::invalid_argument("a render texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " pixels (each side 1 to " + std::to_string(ImageDecoder::kMaxDimension) + ")");
}

std::uint8_t Byte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// The straight value of channel c under alpha a: kStraight[a][c].
using StraightTable = std::array<std::array<std::uint8_t, 256>, 256>;
const StraightTable& Straight() {
    static const StraightTable table = [] {
        StraightTable t{};
        for (unsigned a = 1; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c) t[a][c] = static_cast<std::uint8_t>(std::min(255u, (c * 255u + a / 2) / a));
        return t;
    }();
    return table;
}

#if defined(__SSE2__)
// Four pixels made straight, each with its own alpha. A channel c of alpha a is (255 c + a / 2 + 0.5)
// times the reciprocal of a, truncated: the error of the two roundings stays below 0.5 / a, so the
// result is the whole quotient of the rule; saturating packs hold it to 255, and an alpha of 0 (an
// infinite reciprocal) packs to 0.
inline __m128i Straighten4(__m128i pixels) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha = _mm_srli_epi32(pixels, 24);
    const __m128 reciprocal = _mm_div_ps(_mm_set1_ps(1.0f), _mm_cvtepi32_ps(alpha));
    const __m128 bias = _mm_add_ps(_mm_cvtepi32_ps(_mm_srli_epi32(alpha, 1)), _mm_set1_ps(0.5f));
    const __m128 scale = _mm_set1_ps(255.0f);
    const __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
    auto one = [&](__m128i channels, __m128 r, __m128 b) {
        return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(channels), scale), b), r));
    };
    const __m128i q0 = one(_mm_unpacklo_epi16(low, zero), _mm_shuffle_ps(reciprocal, reciprocal, 0x00),
                           _mm_shuffle_ps(bias, bias, 0x00));
    const __m128i q1 = one(_mm_unpackhi_epi16(low, zero), _mm_shuffle_ps(reciprocal, reciprocal, 0x55),
                           _mm_shuffle_ps(bias, bias, 0x55));
    const __m128i q2 = one(_mm_unpacklo_epi16(high, zero), _mm_shuffle_ps(reciprocal, reciprocal, 0xAA),
                           _mm_shuffle_ps(bias, bias, 0xAA));
    const __m128i q3 = one(_mm_unpackhi_epi16(high, zero), _mm_shuffle_ps(reciprocal, reciprocal, 0xFF),
                           _mm_shuffle_ps(bias, bias, 0xFF));
    const __m128i straight = _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3));
    return _mm_or_si128(_mm_andnot_si128(alphaMask, straight), _mm_and_si128(alphaMask, pixels));
}
#endif

// Whether every one of `count` premultiplied pixels is opaque.
bool AllOpaque(const std::uint8_t* pixels, std::size_t count) {
    std::uint32_t all = 0xFF000000u;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t w;
        std::memcpy(&w, pixels + i * 4, 4);
        all &= w;
    }
    return (all & 0xFF000000u) == 0xFF000000u;
}

}  // namespace

void RenderTexture::StraightenRow(const std::uint8_t* from, std::uint8_t* to, int count, int channels) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + static_cast<std::size_t>(i) * 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alphaMask), alphaMask)) != 0xFFFF)
            pixels = Straighten4(pixels);
        std::uint8_t* out = to + static_cast<std::size_t>(i) * channels;
        if (channels == 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
        } else {
            alignas(16) std::uint8_t bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), pixels);
            for (int k = 0; k < 4; ++k) std::memcpy(out + k * 3, bytes + k * 4, 3);
        }
    }
#endif
    const StraightTable& straight = Straight();
    for (; i < count; ++i) {
        std::uint32_t w;
        std::memcpy(&w, from + static_cast<std::size_t>(i) * 4, 4);
        std::uint8_t* out = to + static_cast<std::size_t>(i) * channels;
        const unsigned a = w >> 24;
        const std::array<std::uint8_t, 256>& row = straight[a];
        out[0] = row[w & 0xFF];
        out[1] = row[(w >> 8) & 0xFF];
        out[2] = row[(w >> 16) & 0xFF];
        if (channels == 4) out[3] = static_cast<std::uint8_t>(a);
    }
}

RenderTexture::RenderTexture(int width, int height, std::string name) : Object(std::move(name)) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
    CheckSize(width, height);
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    _width = width;
    _height = height;
}

void RenderTexture::Clear(Color color) {
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    const std::uint8_t px[4] = {Byte(color.r * a), Byte(color.g * a), Byte(color.b * a), Byte(a)};
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    auto* p = reinterpret_cast<std::uint32_t*>(_pixels.data());
    std::fill(p, p + static_cast<std::size_t>(_width) * _height, word);
}

Color RenderTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const std::uint8_t* p = _pixels.data() + (static_cast<std::size_t>(_height - 1 - y) * _width + x) * 4;
    if (p[3] == 0) return Color::clear();
    const float a = p[3] / 255.0f;
    return {std::min(1.0f, p[0] / 255.0f / a), std::min(1.0f, p[1] / 255.0f / a), std::min(1.0f, p[2] / 255.0f / a), a};
}

std::vector<std::uint8_t> RenderTexture::ToStraightRgba() const {
    std::vector<std::uint8_t> out(_pixels.size());
    StraightenRow(_pixels.data(), out.data(), _width * _height, 4);
    return out;
}

std::vector<std::uint8_t> RenderTexture::EncodeToJPG(std::int64_t x, std::int64_t y, int width, int height,
                                                     int quality, const RowProgress* drawn) const {
    // Columns i of the rectangle inside the picture: [i0, i1).
    const std::int64_t i0 = std::clamp<std::int64_t>(-x, 0, width);
    const std::int64_t i1 = std::clamp<std::int64_t>(_width - x, i0, width);
    const bool wholeRows = i0 == 0 && i1 == width;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(width) * 4, 0);
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    const JpegWriter::RowSource row = [&](int j) -> const std::uint8_t* {
        // Row j from the top of the rectangle is row y + height - 1 - j from the bottom of the picture.
        const std::int64_t fromBottom = y + height - 1 - j;
        if (fromBottom < 0 || fromBottom >= _height || i1 <= i0) {
            std::fill(scratch.begin(), scratch.end(), 0);
            return scratch.data();
        }
        const std::int64_t fromTop = _height - 1 - fromBottom;
        if (drawn) drawn->WaitFor(static_cast<int>(fromTop) + 1);
        const std::uint8_t* source = _pixels.data() + static_cast<std::size_t>(fromTop) * stride +
                                     static_cast<std::size_t>(x + i0) * 4;
        const std::size_t n = static_cast<std::size_t>(i1 - i0);
        // A row of opaque pixels is its own straight form: libjpeg reads it where it is.
        if (wholeRows && AllOpaque(source, n)) return source;
        if (!wholeRows) std::fill(scratch.begin(), scratch.end(), 0);
        StraightenRow(source, scratch.data() + static_cast<std::size_t>(i0) * 4, static_cast<int>(n), 4);
        return scratch.data();
    };
    return JpegWriter::EncodeRows(width, height, row, quality);
}

}  // namespace engine
