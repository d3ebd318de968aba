#pragma once
// Decodes PNG and JPEG pictures (stb_image, built here with only those two decoders). The bytes are
// untrusted: anything that is not a whole PNG or JPEG picture within the size limits is refused with
// a DecodeError that says why, before any pixel memory is allocated for an oversized picture.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

class ImageDecoder {
public:
    // Widest and tallest picture accepted, and the most bytes its decoded pixels may take.
    static constexpr int kMaxDimension = 8192;
    static constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 20;

    class DecodeError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Image {
        int width = 0;
        int height = 0;
        int channels = 0;  // 3 (RGB) or 4 (RGBA), 8 bits each
        // Rows from the top, `channels` bytes a pixel.
        std::vector<std::uint8_t> pixels;
    };

    // The picture; pictures with transparency (or grey with alpha) come out as RGBA, others as RGB.
    static Image Decode(std::span<const std::uint8_t> bytes);
    static bool IsPng(std::span<const std::uint8_t> bytes);
    static bool IsJpeg(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
