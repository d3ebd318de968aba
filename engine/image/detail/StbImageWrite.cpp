// The PNG writer of stb_image_write from the system's stb headers: memory output only.

#include "engine/image/PngWriter.h"

#include <stdexcept>
#include <string>

#include "engine/io/AtomicFile.h"
#include "engine/image/RenderTexture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    return Encode(width, height, 4, rgba);
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    if (width < 1 || height < 1 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        throw std::invalid_argument("PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels from " +
                                    std::to_string(pixels.size()) + " bytes of " + (channels == 3 ? "RGB" : "RGBA"));
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(&Append, &png, width, height, channels, pixels.data(), width * channels) || png.empty())
        throw std::runtime_error("the PNG encoder failed for a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    return png;
}

void PngWriter::Write(const std::filesystem::path& path, const RenderTexture& picture) {
    const std::vector<std::uint8_t> png = Encode(picture.width(), picture.height(), picture.ToStraightRgba());
    try {
        WriteFileAtomically(path, png);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write the PNG file '" + path.string() + "': " + e.what());
    }
}

}  // namespace engine
