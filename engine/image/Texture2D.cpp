#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/image/ImageDecoder.h"
#include "engine/image/JpegWriter.h"
#include "engine/image/PngWriter.h"
#include "engine/image/RenderTexture.h"

namespace engine {

namespace {
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Object(std::move(name)), _width(width), _height(height), _format(format) {
    if (width < 1 || height < 1 || width > ImageDecoder::kMaxDimension || height > ImageDecoder::kMaxDimension)
        throw std::invalid_argument("a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " pixels (each side 1 to " + std::to_string(ImageDecoder::kMaxDimension) + ")");
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(), 0);
}

std::unique_ptr<Texture2D> Texture2D::FromImage(std::span<const std::uint8_t> bytes, std::string name) {
    ImageDecoder::Image image = ImageDecoder::Decode(bytes);
    auto texture = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA32, std::move(name));
    texture->_width = image.width;
    texture->_height = image.height;
    texture->_format = image.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    texture->_pixels = std::move(image.pixels);
    texture->_drawnStale = true;
    texture->_touched = texture->_applied = {};
    return texture;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
    try {
        ImageDecoder::Image image = ImageDecoder::Decode(bytes);
        _width = image.width;
        _height = image.height;
        _format = image.channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
        _pixels = std::move(image.pixels);
        _drawnStale = true;
        _touched = _applied = {};
        return true;
    } catch (const ImageDecoder::DecodeError& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::size_t Texture2D::Offset(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const int row = _height - 1 - y;  // stored from the top
    return (static_cast<std::size_t>(row) * _width + x) * bytesPerPixel();
}

Color Texture2D::GetPixel(int x, int y) const {
    const std::uint8_t* p = _pixels.data() + Offset(x, y);
    const float a = _format == TextureFormat::RGBA32 ? p[3] / 255.0f : 1.0f;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const int row = _height - 1 - y;
    Touch(x, row, x + 1, row + 1);
    std::uint8_t* p = _pixels.data() + Offset(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    if (_format == TextureFormat::RGBA32) p[3] = ToByte(color.a);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) colors.push_back(GetPixel(x, y));
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<std::size_t>(_width) * _height)
        throw std::invalid_argument("SetPixels: " + std::to_string(colors.size()) + " colours for a " +
                                    std::to_string(_width) + "x" + std::to_string(_height) + " texture");
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, colors[i++]);
}

void Texture2D::LoadRawTextureData(std::vector<std::uint8_t> data) {
    if (data.size() != _pixels.size())
        throw std::invalid_argument("LoadRawTextureData: " + std::to_string(data.size()) + " bytes for a " +
                                    std::to_string(_width) + "x" + std::to_string(_height) + " texture of " +
                                    std::to_string(_pixels.size()) + " bytes");
    _pixels = std::move(data);
    Touch(0, 0, _width, _height);
}

void Texture2D::Touch(int x0, int y0, int x1, int y1) {
    if (_touched.empty()) {
        _touched = {x0, y0, x1, y1};
        return;
    }
    _touched = {std::min(_touched.x0, x0), std::min(_touched.y0, y0), std::max(_touched.x1, x1),
                std::max(_touched.y1, y1)};
}

void Texture2D::Apply() {
    if (_touched.empty()) return;
    _applied = _applied.empty() ? _touched
                                : Region{std::min(_applied.x0, _touched.x0), std::min(_applied.y0, _touched.y0),
                                         std::max(_applied.x1, _touched.x1), std::max(_applied.y1, _touched.y1)};
    _touched = {};
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > _width - x || blockHeight > _height - y)
        throw std::invalid_argument("GetPixels: the block of " + std::to_string(blockWidth) + "x" +
                                    std::to_string(blockHeight) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") is not inside the " + std::to_string(_width) + "x" + std::to_string(_height) +
                                    " texture");
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    for (int j = y; j < y + blockHeight; ++j)
        for (int i = x; i < x + blockWidth; ++i) colors.push_back(GetPixel(i, j));
    return colors;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!std::isfinite(u)) u = 0;
    if (!std::isfinite(v)) v = 0;
    // Pixel centres are at (i + 0.5) / width.
    const float fx = std::clamp(u, -1.0f, 2.0f) * static_cast<float>(_width) - 0.5f;
    const float fy = std::clamp(v, -1.0f, 2.0f) * static_cast<float>(_height) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    auto mix = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    const Color bottom = mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return mix(bottom, top, ty);
}

void Texture2D::ReadPixels(const RenderTexture& source, Rect rect, int destX, int destY) {
    for (float v : {rect.x, rect.y, rect.width, rect.height})
        if (!std::isfinite(v)) return;
    auto whole = [](float v) { return static_cast<std::int64_t>(std::clamp(v, -1.0e9f, 1.0e9f)); };
    const std::int64_t sx = whole(rect.x), sy = whole(rect.y), w = whole(rect.width), h = whole(rect.height);
    const std::int64_t dx = destX, dy = destY;
    // The columns i and rows j of the rectangle inside both pictures.
    const std::int64_t i0 = std::max<std::int64_t>({0, -sx, -dx});
    const std::int64_t i1 = std::min<std::int64_t>({w, source.width() - sx, _width - dx});
    const std::int64_t j0 = std::max<std::int64_t>({0, -sy, -dy});
    const std::int64_t j1 = std::min<std::int64_t>({h, source.height() - sy, _height - dy});
    if (i1 <= i0 || j1 <= j0) return;
    const int bpp = bytesPerPixel();
    for (std::int64_t j = j0; j < j1; ++j) {
        const std::uint8_t* from = source.data() +
                                   (static_cast<std::size_t>(source.height() - 1 - (sy + j)) * source.width() +
                                    static_cast<std::size_t>(sx + i0)) * 4;
        std::uint8_t* to = _pixels.data() +
                           (static_cast<std::size_t>(_height - 1 - (dy + j)) * _width + static_cast<std::size_t>(dx + i0)) * bpp;
        RenderTexture::StraightenRow(from, to, static_cast<int>(i1 - i0), bpp);
    }
    Touch(static_cast<int>(dx + i0), static_cast<int>(_height - (dy + j1)), static_cast<int>(dx + i1),
          static_cast<int>(_height - (dy + j0)));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return PngWriter::Encode(_width, _height, bytesPerPixel(), _pixels);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return JpegWriter::Encode(_width, _height, bytesPerPixel(), _pixels, quality);
}

void Texture2D::ConvertDrawn(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    const int bpp = bytesPerPixel();
    for (int y = y0; y < y1; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * _width + x0;
        const std::uint8_t* p = _pixels.data() + first * bpp;
        std::uint8_t* d = _drawn.data() + first * 4;
        for (int x = x0; x < x1; ++x, p += bpp, d += 4) {
            const unsigned a = bpp == 4 ? p[3] : 255;
            if (d[3] != 255) --_drawnTranslucent;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a);
            if (a != 255) ++_drawnTranslucent;
        }
    }
}

Texture2D::~Texture2D() {
    if (_drawn.data()) ++_drawnCopiesReleased;
}

const std::vector<std::uint8_t>& Texture2D::drawnPixels() const {
    if (_drawnStale) {
        const std::size_t count = static_cast<std::size_t>(_width) * _height;
        // Every pixel starts out counted as opaque (alpha 255) and is then converted.
        const std::uint8_t* before = _drawn.data();
        _drawn.assign(count * 4, 255);
        if (before && before != _drawn.data()) ++_drawnCopiesReleased;
        _drawnTranslucent = 0;
        ConvertDrawn(0, 0, _width, _height);
        _drawnStale = false;
        _applied = {};
    } else if (!_applied.empty()) {
        ConvertDrawn(_applied.x0, _applied.y0, _applied.x1, _applied.y1);
        _applied = {};
    } else {
        return _drawn;
    }
    ++_drawnRevision;
    _drawnOpaque = _drawnTranslucent == 0;
    return _drawn;
}

}  // namespace engine
