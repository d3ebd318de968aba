#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/image/ImageDecoder.h"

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
}

const std::vector<std::uint8_t>& Texture2D::drawnPixels() const {
    if (!_drawnStale) return _drawn;
    ++_drawnRevision;
    const std::size_t count = static_cast<std::size_t>(_width) * _height;
    _drawn.resize(count * 4);
    const int bpp = bytesPerPixel();
    unsigned all = 255;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = _pixels.data() + i * bpp;
        std::uint8_t* d = _drawn.data() + i * 4;
        const unsigned a = bpp == 4 ? p[3] : 255;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
        d[3] = static_cast<std::uint8_t>(a);
        all &= a;
    }
    _drawnOpaque = all == 255;
    _drawnStale = false;
    return _drawn;
}

}  // namespace engine
