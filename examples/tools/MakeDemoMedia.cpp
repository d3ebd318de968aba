// thistle-demo-media: draws the demo hall's pictures and sound, so that the repository carries no
// binary art. Everything is made from arithmetic alone and is byte-equal on every run.
//
//   thistle-demo-media <art folder> <click.wav> <music.wav>   the hall's pictures, click and music
//   thistle-demo-media --avatar <avatar.png>        the player's picture the resource server hands out
//
// The pictures (RGBA PNG): logo.png, a 128 x 128 thistle head (a purple disc on a green stem,
// transparent around); button.png, a 48 x 48 white rounded square with a soft lower edge, drawn
// sliced (16-pixel borders) and tinted by each button; panel.png, a 32 x 32 rounded square (12-pixel
// borders) for bars and cards; knob.png, a 32 x 32 white disc with a rim; coin.png, a 32 x 32 gold
// coin; ticket.png, a 220 x 180 red prize ticket with a gold star, under the scratch card's cover, and
// scratch.png, the cover, a 220 x 180 silver sheet with a diagonal sheen; card-face.png, a 200 x 280
// ace of hearts (a heart in the middle and in two corners) and card-back.png, a 200 x 280 blue back with
// a lattice, for the card squeeze. The avatar is a 128 x 128 face on a teal ground. The sound is a
// 0.12-second 880 Hz tone with a falling envelope, mono 16-bit PCM at 22050 Hz; the music a 12-second
// loop of A major arpeggios below 500 Hz (so that it and the click are told apart in a mix), each note
// rising and falling smoothly to a peak of about 0.26, in the same format.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // 0 to 255
};

// A picture whose pixel (x, y), counted from the top left, is `paint`'s colour at its centre.
Bytes Png(int width, int height, const std::function<Rgba(double x, double y)>& paint) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x + 0.5, y + 0.5);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int i = 0; i < 4; ++i) {
                const double v = i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
                p[i] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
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
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// How much of the pixel at distance `d` from an edge (negative inside) is covered: a one-pixel ramp.
double Coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// The signed distance from (x, y) to a rounded rectangle from (0, 0) to (w, h) with corner radius r.
double RoundedBox(double x, double y, double w, double h, double r) {
    const double qx = std::abs(x - w / 2) - (w / 2 - r);
    const double qy = std::abs(y - h / 2) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

Bytes Logo() {
    return Png(128, 128, [](double x, double y) {
        const double head = std::hypot(x - 64, y - 46) - 36;
        if (head < 0.5) {
            // Purple, lighter towards the top, with a spiky rim.
            const double angle = std::atan2(y - 46, x - 64);
            const double spikes = 0.5 + 0.5 * std::cos(angle * 16);
            return Rgba{150 + 40 * spikes, 50 + 70 * (1 - y / 90), 200, 255 * Coverage(head)};
        }
        const bool stem = y > 80 && std::abs(x - 64) < 5;
        const bool leaf = std::hypot((x - 84) * 0.6, y - 104) < 8 || std::hypot((x - 44) * 0.6, y - 96) < 8;
        if (stem || leaf) return Rgba{40, 150, 60, 255};
        return Rgba{};
    });
}

Bytes Button() {
    return Png(48, 48, [](double x, double y) {
        const double d = RoundedBox(x, y, 48, 48, 14);
        const double shade = y > 36 ? 200 : 255;  // the lower edge darker, like a key
        return Rgba{shade, shade, shade, 255 * Coverage(d)};
    });
}

Bytes Panel() {
    return Png(32, 32, [](double x, double y) {
        const double d = RoundedBox(x, y, 32, 32, 10);
        const double rim = d > -2 ? 0.75 : 1.0;
        return Rgba{255 * rim, 255 * rim, 255 * rim, 255 * Coverage(d)};
    });
}

Bytes Knob() {
    return Png(32, 32, [](double x, double y) {
        const double d = std::hypot(x - 16, y - 16) - 15;
        const double v = d > -3 ? 170 : 250;
        return Rgba{v, v, v, 255 * Coverage(d)};
    });
}

Bytes Coin() {
    return Png(32, 32, [](double x, double y) {
        const double d = std::hypot(x - 16, y - 16) - 15;
        const bool inner = std::hypot(x - 16, y - 16) < 10;
        return inner ? Rgba{250, 215, 80, 255} : Rgba{215, 160, 30, 255 * Coverage(d)};
    });
}

// The signed distance to a heart of size `s` centred at (cx, cy), pointing down (y grows downwards).
double Heart(double x, double y, double cx, double cy, double s) {
    const double u = (x - cx) / s, v = (y - cy) / s;
    const double lobes = std::min(std::hypot(u + 0.5, v + 0.3), std::hypot(u - 0.5, v + 0.3)) - 0.55;
    const double point = std::max(std::abs(u) * 0.8 + (v + 0.2) * 0.6 - 0.6, -v - 0.2);
    return std::min(lobes, point) * s;
}

Bytes Ticket() {
    return Png(220, 180, [](double x, double y) {
        const double d = RoundedBox(x, y, 220, 180, 18);
        // A five-pointed star in the middle.
        const double angle = std::atan2(y - 90, x - 110) + std::numbers::pi / 2;
        const double spike = std::cos(std::fmod(angle + 10 * std::numbers::pi, 2 * std::numbers::pi / 5) - std::numbers::pi / 5);
        const double star = std::hypot(x - 110, y - 90) - (26 + 34 * std::pow(std::max(spike, 0.0), 6));
        if (star < 0) return Rgba{255, 215, 70, 255};
        const double rim = d > -8 ? 0.75 : 1.0;
        return Rgba{200 * rim, 40 * rim, 45 * rim, 255 * Coverage(d)};
    });
}

Bytes ScratchCover() {
    return Png(220, 180, [](double x, double y) {
        const double sheen = 0.5 + 0.5 * std::sin((x + y) / 18);
        const double v = 170 + 50 * sheen;
        const bool dot = std::fmod(x, 22) < 3 && std::fmod(y, 22) < 3;
        return dot ? Rgba{v - 40, v - 40, v - 30, 255} : Rgba{v, v, v + 10, 255};
    });
}

Bytes CardFace() {
    return Png(200, 280, [](double x, double y) {
        const double d = RoundedBox(x, y, 200, 280, 16);
        const double heart = std::min({Heart(x, y, 100, 140, 48), Heart(x, y, 28, 34, 14), Heart(x, 280 - y, 172, 34, 14)});
        if (heart < 0.5 && d < 0) return Rgba{210, 30, 40, 255 * Coverage(heart)} ;
        const double rim = d > -3 ? 190 : 252;
        return Rgba{rim, rim, rim, 255 * Coverage(d)};
    });
}

Bytes CardBack() {
    return Png(200, 280, [](double x, double y) {
        const double d = RoundedBox(x, y, 200, 280, 16);
        if (d > -10) return Rgba{245, 245, 250, 255 * Coverage(d)};
        const bool line = std::fmod(x + y, 20) < 3 || std::fmod(x - y + 400, 20) < 3;
        return line ? Rgba{90, 130, 220, 255} : Rgba{40, 70, 160, 255};
    });
}

Bytes Avatar() {
    return Png(128, 128, [](double x, double y) {
        const double face = std::hypot(x - 64, (y - 60) * 0.9) - 34;
        const double eye = std::min(std::hypot(x - 51, y - 54), std::hypot(x - 77, y - 54)) - 5;
        const double mouth = std::abs(std::hypot(x - 64, y - 62) - 20) - 2.5;
        const bool smile = y > 70 && mouth < 0;
        const double body = std::hypot((x - 64) * 0.7, y - 140) - 50;
        if (eye < 0 || smile) return Rgba{60, 40, 30, 255};
        if (face < 0) return Rgba{250, 210, 170, 255};
        if (body < 0) return Rgba{230, 90, 70, 255};
        return Rgba{40, 150, 150, 255};
    });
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
    const bool avatar = argc == 3 && std::strcmp(argv[1], "--avatar") == 0;
    if (argc != 4 && !avatar) {
        std::fprintf(stderr, "usage: thistle-demo-media <art folder> <click.wav> <music.wav> | --avatar <avatar.png>\n");
        return 2;
    }
    try {
        if (avatar) {
            engine::WriteFileAtomically(argv[2], Avatar());
            return 0;
        }
        const std::string art = argv[1];
        engine::WriteFileAtomically(art + "/logo.png", Logo());
        engine::WriteFileAtomically(art + "/button.png", Button());
        engine::WriteFileAtomically(art + "/panel.png", Panel());
        engine::WriteFileAtomically(art + "/knob.png", Knob());
        engine::WriteFileAtomically(art + "/coin.png", Coin());
        engine::WriteFileAtomically(art + "/ticket.png", Ticket());
        engine::WriteFileAtomically(art + "/scratch.png", ScratchCover());
        engine::WriteFileAtomically(art + "/card-face.png", CardFace());
        engine::WriteFileAtomically(art + "/card-back.png", CardBack());
        engine::WriteFileAtomically(argv[2], Click());
        engine::WriteFileAtomically(argv[3], Music());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thistle-demo-media: %s\n", e.what());
        return 1;
    }
    return 0;
}
