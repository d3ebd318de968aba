#include "engine/image/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/image/ImageDecoder.h"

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

}  // namespace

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
    std::vector<std::uint8_t> out(_pixels);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            out[i] = out[i + 1] = out[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) out[i + k] = static_cast<std::uint8_t>(std::min(255u, (out[i + k] * 255u + a / 2) / a));
    }
    return out;
}

}  // namespace engine
