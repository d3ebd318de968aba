// thistle-demo-media: draws the demo hall's picture and sounds, so that the repository carries no
// binary art. All are made from arithmetic alone and are byte-equal on every run.
//
//   thistle-demo-media <logo.png> <click.wav> <music.wav>
//
// The picture is a 32 x 32 RGBA thistle head (a purple disc on a green stem, transparent around);
// the click a 0.12-second 880 Hz tone with a falling envelope, mono 16-bit PCM at 22050 Hz; the music
// a 12-second loop of A major arpeggios below 500 Hz (so that it and the click are told apart in a
// mix), each note rising and falling smoothly to a peak of about 0.26, in the same format.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <numbers>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Logo() {
    constexpr int size = 32;
    std::vector<std::uint8_t> pixels(size * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &pixels[(y * size + x) * 4];
            const double dx = x - 15.5, dy = y - 11.5;
            if (dx * dx + dy * dy <= 81) {  // the flower head
                p[0] = 150, p[1] = static_cast<std::uint8_t>(60 + 4 * y), p[2] = 200, p[3] = 255;
            } else if (y > 20 && (x == 15 || x == 16)) {  // the stem
                p[0] = 40, p[1] = 150, p[2] = 60, p[3] = 255;
            }
        }
    }
    Bytes png;
    stbi_write_png_to_func(
        [](void* context, void* data, int length) {
            auto* out = static_cast<Bytes*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + length);
        },
        &png, size, size, 4, pixels.data(), size * 4);
    return png;
}

void PutLE(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A mono 16-bit PCM WAV file at `rate` of the samples `sample(i)` gives for i in [0, frames).
template <class Sample>
Bytes MonoWav(std::uint32_t rate, std::uint32_t frames, Sample sample) {
    Bytes wav;
    const auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    PutLE(wav, 36 + frames * 2, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);  // PCM
    PutLE(wav, 1, 2);  // mono
    PutLE(wav, rate, 4);
    PutLE(wav, rate * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    tag("data");
    PutLE(wav, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) PutLE(wav, static_cast<std::uint16_t>(sample(i)), 2);
    return wav;
}

Bytes Click() {
    constexpr std::uint32_t rate = 22050;
    constexpr std::uint32_t frames = rate * 12 / 100;
    return MonoWav(rate, frames, [](std::uint32_t i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = 1.0 - static_cast<double>(i) / frames;
        return static_cast<std::int16_t>(std::lround(12000 * envelope * std::sin(2 * std::numbers::pi * 880 * t)));
    });
}

Bytes Music() {
    constexpr std::uint32_t rate = 22050;
    constexpr double note = 0.4;  // seconds a note
    constexpr int notes = 30;     // 12 seconds
    // A2 C#3 E3 A3 E3 C#3, over and over.
    constexpr double pitches[] = {110.0, 138.59, 164.81, 220.0, 164.81, 138.59};
    const auto frames = static_cast<std::uint32_t>(rate * note * notes);
    return MonoWav(rate, frames, [&](std::uint32_t i) {
        const double t = static_cast<double>(i) / rate;
        const int n = static_cast<int>(t / note);
        const double f = pitches[n % std::size(pitches)];
        // A raised-cosine swell a note, so that no edge throws sound into the click's band.
        const double envelope = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (t - n * note) / note);
        const double v = std::sin(2 * std::numbers::pi * f * t) * 0.8 + std::sin(4 * std::numbers::pi * f * t) * 0.2;
        return static_cast<std::int16_t>(std::lround(32767 * 0.30 * envelope * v));
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: thistle-demo-media <logo.png> <click.wav> <music.wav>\n");
        return 2;
    }
    try {
        engine::WriteFileAtomically(argv[1], Logo());
        engine::WriteFileAtomically(argv[2], Click());
        engine::WriteFileAtomically(argv[3], Music());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thistle-demo-media: %s\n", e.what());
        return 1;
    }
    return 0;
}
