#pragma once
// Compares a drawn picture with a reference PNG under tests/engine/render/data/render/. On a mismatch the
// drawn picture and a difference image (changed pixels in red over a dimmed reference) are written to
// render-failures/ in the test's working folder (the build's test folder), and the failure names them.
// With THISTLE_UPDATE_REFERENCES=1 in the environment the reference is written instead (to make one
// after checking the picture by eye).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/ImageDecoder.h"
#include "engine/image/PngWriter.h"
#include "engine/image/RenderTexture.h"

namespace reference {

// The most a channel may differ (out of 255) and still match.
constexpr int kTolerance = 2;

inline std::filesystem::path Path(const std::string& name) {
    return std::filesystem::path(THISTLE_TEST_DATA) / "render" / (name + ".png");
}

inline ::testing::AssertionResult Matches(const std::string& name, const engine::RenderTexture& drawn) {
    const std::vector<std::uint8_t> actual = drawn.ToStraightRgba();
    if (const char* update = std::getenv("THISTLE_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        engine::PngWriter::Write(Path(name), drawn);
        return ::testing::AssertionSuccess() << "reference written";
    }
    std::ifstream in(Path(name), std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no reference picture " << Path(name);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::ImageDecoder::Image expected = engine::ImageDecoder::Decode(bytes);
    if (expected.width != drawn.width() || expected.height != drawn.height())
        return ::testing::AssertionFailure() << name << ": drawn " << drawn.width() << "x" << drawn.height()
                                             << ", reference " << expected.width << "x" << expected.height;
    const int channels = expected.channels;
    engine::RenderTexture diff(drawn.width(), drawn.height());
    std::uint8_t* d = diff.data();
    int mismatched = 0, worst = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(drawn.width()) * drawn.height(); ++i) {
        int delta = 0;
        for (int k = 0; k < 4; ++k) {
            const int want = k < channels ? expected.pixels[i * channels + k] : 255;
            delta = std::max(delta, std::abs(want - actual[i * 4 + k]));
        }
        worst = std::max(worst, delta);
        const bool bad = delta > kTolerance;
        mismatched += bad;
        const std::uint8_t grey = static_cast<std::uint8_t>(expected.pixels[i * channels] / 4);
        d[i * 4] = bad ? 255 : grey;
        d[i * 4 + 1] = bad ? 0 : grey;
        d[i * 4 + 2] = bad ? 0 : grey;
        d[i * 4 + 3] = 255;
    }
    if (mismatched == 0) return ::testing::AssertionSuccess();
    const std::filesystem::path out = std::filesystem::absolute("render-failures");
    engine::PngWriter::Write(out / (name + "-actual.png"), drawn);
    engine::PngWriter::Write(out / (name + "-diff.png"), diff);
    return ::testing::AssertionFailure() << name << ": " << mismatched << " pixels differ by more than " << kTolerance
                                         << " (worst " << worst << "); see " << (out / (name + "-actual.png")) << " and "
                                         << (out / (name + "-diff.png"));
}

}  // namespace reference
