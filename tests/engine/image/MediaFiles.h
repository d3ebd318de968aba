#pragma once
// Small real picture and sound files for the asset tests, made on the spot: PNG and JPEG with the
// system's stb_image_write, WAV and Ogg Vorbis with libsndfile.

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/testing/TempDir.h"

namespace media {

using Bytes = std::vector<std::uint8_t>;

inline void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A width x height picture with `channels` channels: red rising left to right, green rising bottom to
// top, blue 0, alpha 128 where there is alpha. Rows are written from the top.
inline std::vector<std::uint8_t> Pixels(int width, int height, int channels) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * channels);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(row) * width + x) * channels];
            const int y = height - 1 - row;
            p[0] = static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 0);
            p[1] = static_cast<std::uint8_t>(height > 1 ? y * 255 / (height - 1) : 0);
            p[2] = 0;
            if (channels == 4) p[3] = 128;
        }
    return px;
}

inline Bytes Png(int width, int height, int channels = 4) {
    Bytes out;
    const auto px = Pixels(width, height, channels);
    if (!stbi_write_png_to_func(Append, &out, width, height, channels, px.data(), width * channels))
        throw std::runtime_error("cannot write the PNG");
    return out;
}

inline Bytes Jpeg(int width, int height) {
    Bytes out;
    const auto px = Pixels(width, height, 3);
    if (!stbi_write_jpg_to_func(Append, &out, width, height, 3, px.data(), 90))
        throw std::runtime_error("cannot write the JPEG");
    return out;
}

// `seconds` of a 440 Hz tone; `format` SF_FORMAT_WAV | SF_FORMAT_PCM_16 or SF_FORMAT_OGG | SF_FORMAT_VORBIS.
inline Bytes Sound(int format, int channels, int rate, double seconds) {
    engine::testing::TempDir dir;
    const std::string path = (dir.path() / "sound").string();
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw std::runtime_error(std::string("cannot write the sound: ") + sf_strerror(nullptr));
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i) * channels + c] = 0.25f * std::sin(2 * 3.14159265 * 440 * i / rate);
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline Bytes Wav(int channels, int rate, double seconds) {
    return Sound(SF_FORMAT_WAV | SF_FORMAT_PCM_16, channels, rate, seconds);
}
inline Bytes Ogg(int channels, int rate, double seconds) {
    return Sound(SF_FORMAT_OGG | SF_FORMAT_VORBIS, channels, rate, seconds);
}

}  // namespace media
