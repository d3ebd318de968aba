// Feeds bytes to the PNG/JPEG decoder: it must return a picture within the limits, with exactly the
// pixel bytes its size says, or throw DecodeError. Anything else (a crash, another exception, a read
// out of bounds) is a finding.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/image/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::ImageDecoder;
    try {
        const ImageDecoder::Image image = ImageDecoder::Decode(std::span<const std::uint8_t>(data, size));
        if (image.width < 1 || image.height < 1 || image.width > ImageDecoder::kMaxDimension ||
            image.height > ImageDecoder::kMaxDimension || (image.channels != 3 && image.channels != 4))
            __builtin_trap();
        if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels ||
            image.pixels.size() > ImageDecoder::kMaxDecodedBytes)
            __builtin_trap();
    } catch (const ImageDecoder::DecodeError&) {
    }
    return 0;
}
