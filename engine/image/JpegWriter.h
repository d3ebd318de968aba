#pragma once
// Encodes RGB and RGBA pictures as baseline JPEG files with libjpeg-turbo (Debian's libjpeg62-turbo):
// 4:2:0 chroma subsampling and the standard quantisation tables scaled to the quality, as its cjpeg
// does by default. Alpha is dropped.

#include <cstdint>
#include <functional>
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
    // Gives row y (0 at the top) of `width` pixels of 4 bytes: red, green, blue and one that is not
    // read. The row is read before the next call; the function must not throw.
    using RowSource = std::function<const std::uint8_t*(int y)>;
    // The same from rows handed over one at a time, so that a picture in another layout needs no
    // whole copy. Throws as Encode does.
    static std::vector<std::uint8_t> EncodeRows(int width, int height, const RowSource& row, int quality);
};

}  // namespace engine
