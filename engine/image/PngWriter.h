#pragma once
// Encodes RGB and RGBA pictures as PNG files (stb_image_write from the system's stb headers, compiled here with
// only its PNG writer and no file access; files are written through WriteFileAtomically).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

class RenderTexture;

class PngWriter {
public:
    // Straight RGBA, rows from the top. Throws std::invalid_argument when the size does not match the
    // pixels, std::runtime_error when the encoder fails.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);
    // The same for `channels` (3: RGB, 4: RGBA) bytes a pixel.
    static std::vector<std::uint8_t> Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels);
    // The picture (straight colours) as a PNG file, its folders made as needed. Throws
    // std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& path, const RenderTexture& picture);
};

}  // namespace engine
