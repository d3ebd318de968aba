#pragma once
// Encodes RGB and RGBA pictures as baseline JPEG files with libjpeg-turbo (Debian's libjpeg62-turbo):
// 4:2:0 chroma subsampling and the standard quantisation tables scaled to the quality, as its cjpeg
// does by default. Alpha is dropped.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class JpegWriter {
public:
    // `channels` (3: RGB, 4: RGBA) bytes a pixel, rows from the top; `quality` is clamped to 1 to 100.
    // Throws std::invalid_argument when the size does not match the pixels, std::runtime_error with
    // libjpeg's message when the encoder fails.
    static std::vector<std::uint8_t> Encode(int width, int height, int channels, std::span<const std::uint8_t> pixels,
                                            int quality);
};

}  // namespace engine
