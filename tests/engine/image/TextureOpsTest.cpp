// Texture operations: JPEG and PNG files read back by the decoder, bilinear samples, block reads,
// copies out of a render texture, and the partial hand-over of changed pixels to the renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/image/ImageDecoder.h"
#include "engine/image/JpegWriter.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture2D.h"

namespace {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

// A picture with smooth gradients and one sharp edge, as a screen capture has.
std::unique_ptr<Texture2D> Gradient(int w, int h, TextureFormat format) {
    auto texture = std::make_unique<Texture2D>(w, h, format);
    Texture2D& t = *texture;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, {static_cast<float>(x) / w, static_cast<float>(y) / h, x < w / 2 ? 0.2f : 0.8f, 1});
    return texture;
}

TEST(TextureOps, JpegDecodesBackToThePixelsWithinTheQualitysError) {
    for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        const auto texture = Gradient(96, 64, format);
        const Texture2D& t = *texture;
        const std::vector<std::uint8_t> jpeg = t.EncodeToJPG(60);
        ASSERT_TRUE(engine::ImageDecoder::IsJpeg(jpeg));
        const auto image = engine::ImageDecoder::Decode(jpeg);
        ASSERT_EQ(image.width, 96);
        ASSERT_EQ(image.height, 64);
        ASSERT_EQ(image.channels, 3);
        const auto& src = t.GetRawTextureData();
        double total = 0;
        int worst = 0;
        for (std::size_t i = 0; i < 96u * 64u; ++i)
            for (int k = 0; k < 3; ++k) {
                const int d = std::abs(int(image.pixels[i * 3 + k]) - int(src[i * t.bytesPerPixel() + k]));
                total += d;
                worst = std::max(worst, d);
            }
        EXPECT_LT(total / (96 * 64 * 3), 3.0) << "mean error";
        EXPECT_LT(worst, 48) << "the sharp edge rings a little at quality 60, no more";
    }
}

TEST(TextureOps, JpegQualityChangesTheFileAndBadInputIsRefused) {
    const auto texture = Gradient(64, 64, TextureFormat::RGB24);
    const Texture2D& t = *texture;
    EXPECT_LT(t.EncodeToJPG(10).size(), t.EncodeToJPG(95).size());
    EXPECT_EQ(t.EncodeToJPG(-5), t.EncodeToJPG(1)) << "clamped to 1";
    const std::vector<std::uint8_t> short_(10);
    EXPECT_THROW(engine::JpegWriter::Encode(4, 4, 3, short_, 60), std::invalid_argument);
    EXPECT_THROW(engine::JpegWriter::Encode(4, 4, 2, std::vector<std::uint8_t>(32), 60), std::invalid_argument);
}

TEST(TextureOps, PngOfAnRgbTextureDecodesToTheSamePixels) {
    const auto texture = Gradient(33, 17, TextureFormat::RGB24);
    const Texture2D& t = *texture;
    const auto image = engine::ImageDecoder::Decode(t.EncodeToPNG());
    EXPECT_EQ(image.channels, 3);
    EXPECT_EQ(image.pixels, t.GetRawTextureData());
}

TEST(TextureOps, BilinearSamplesBetweenPixelCentresAndRepeatsTheEdges) {
    Texture2D t(2, 2, TextureFormat::RGBA32);
    t.SetPixel(0, 0, Color::black());
    t.SetPixel(1, 0, Color::white());
    t.SetPixel(0, 1, Color::black());
    t.SetPixel(1, 1, Color::white());
    struct Case {
        float u, expected;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 0}, Case{0.5f, 0.5f}, Case{0.625f, 0.75f}, Case{0.75f, 1},
                          Case{1.0f, 1}, Case{-3.0f, 0}, Case{9.0f, 1}})
        EXPECT_NEAR(t.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5f) << "u " << c.u;
    EXPECT_NEAR(t.GetPixelBilinear(NAN, 0.5f).r, 0, 1e-5f) << "NaN reads as 0";
}

TEST(TextureOps, GetPixelsOfABlockReadsRowsFromTheBottomAndRefusesBlocksOutside) {
    Texture2D t(4, 3, TextureFormat::RGB24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, {x / 255.0f, y / 255.0f, 0, 1});
    const std::vector<Color> block = t.GetPixels(1, 1, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    const int expected[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(block[i].r * 255, expected[i][0], 1e-3);
        EXPECT_NEAR(block[i].g * 255, expected[i][1], 1e-3);
    }
    for (const auto& [x, y, w, h] : std::vector<std::array<int, 4>>{{3, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, 0, -1, 1}})
        EXPECT_THROW(t.GetPixels(x, y, w, h), std::invalid_argument) << x << "," << y << " " << w << "x" << h;
    EXPECT_TRUE(t.GetPixels(4, 3, 0, 0).empty());
}

TEST(TextureOps, ReadPixelsCopiesTheRectangleStraightAndLeavesOutWhatLiesOutside) {
    engine::RenderTexture source(4, 4);
    source.Clear({0, 0, 1, 1});
    // The top-right quarter red; one pixel half transparent (premultiplied in the render texture).
    std::uint8_t* p = source.data();
    for (int row = 0; row < 2; ++row)
        for (int x = 2; x < 4; ++x) {
            std::uint8_t* px = p + (row * 4 + x) * 4;
            px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
        }
    std::uint8_t* half = p + (0 * 4 + 3) * 4;  // top row, last column
    half[0] = 128, half[1] = 0, half[2] = 0, half[3] = 128;

    Texture2D t(4, 4, TextureFormat::RGB24);
    t.ReadPixels(source, {2, 2, 4, 4}, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color c = t.GetPixel(x, y);
            if (x < 2 && y < 2) EXPECT_NEAR(c.r, 1, 0.01) << x << "," << y << ": the copied quarter is red, unpremultiplied";
            else EXPECT_EQ(c.r + c.g + c.b, 0) << x << "," << y << ": outside the source, left black";
        }
    Texture2D shifted(4, 4, TextureFormat::RGBA32);
    shifted.ReadPixels(source, {0, 0, 4, 4}, 2, 1);
    EXPECT_NEAR(shifted.GetPixel(2, 1).b, 1, 0.01) << "the source's corner lands at (2, 1)";
    EXPECT_EQ(shifted.GetPixel(1, 0).a, 0) << "left of the destination corner untouched";
    shifted.ReadPixels(source, {NAN, 0, 4, 4}, 0, 0);  // nothing, no crash
}

TEST(TextureOps, StraightColoursAreRoundedQuotientsForEveryAlphaAndChannel) {
    // Every (channel, alpha) pair, four a pixel in the layout the renderer draws.
    std::vector<std::uint8_t> premultiplied;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) premultiplied.insert(premultiplied.end(), {std::uint8_t(c), std::uint8_t(255 - c), 7, std::uint8_t(a)});
    const int count = static_cast<int>(premultiplied.size() / 4);
    std::vector<std::uint8_t> rgb(premultiplied.size() / 4 * 3), rgba(premultiplied);
    // In runs of 7: four pixels at a time, then one by one.
    for (int i = 0; i < count; i += 7)
        engine::RenderTexture::StraightenRow(premultiplied.data() + i * 4, rgb.data() + i * 3, std::min(7, count - i), 3);
    engine::RenderTexture::StraightenRow(rgba.data(), rgba.data(), count, 4);  // in place
    for (int i = 0; i < count; ++i) {
        const unsigned a = premultiplied[i * 4 + 3];
        for (int k = 0; k < 3; ++k) {
            const unsigned c = premultiplied[i * 4 + k];
            const unsigned expected = a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a);
            ASSERT_EQ(rgb[i * 3 + k], expected) << "c " << c << " a " << a;
            ASSERT_EQ(rgba[i * 4 + k], expected) << "c " << c << " a " << a;
        }
        ASSERT_EQ(rgba[i * 4 + 3], a);
    }
}

TEST(TextureOps, ARenderTextureEncodesARectangleAsItsCopyIntoAnRgbTextureWould) {
    // Opaque rows (read where they lie), rows with translucent and empty pixels, and a sharp edge.
    engine::RenderTexture picture(37, 23);
    std::uint8_t* p = picture.data();
    for (int row = 0; row < 23; ++row)
        for (int x = 0; x < 37; ++x, p += 4) {
            const unsigned a = row % 3 == 0 ? 255 : (x * 53 + row * 31) % 256;
            p[3] = static_cast<std::uint8_t>(a);
            p[0] = static_cast<std::uint8_t>(a * ((x * 7) % 256) / 255);
            p[1] = static_cast<std::uint8_t>(a * ((row * 11) % 256) / 255);
            p[2] = static_cast<std::uint8_t>(x < 18 ? a / 4 : a);
        }
    struct Case {
        engine::Rect rect;
        const char* what;
    };
    for (const Case& c : {Case{{0, 0, 37, 23}, "the whole picture"}, Case{{5, 3, 16, 9}, "inside"},
                          Case{{20, 10, 30, 20}, "past the top right corner"},
                          Case{{-5, -7, 20, 40}, "past the bottom left corner"},
                          Case{{-3, 0, 45, 23}, "wider than the picture"}, Case{{100, 0, 8, 8}, "outside"}}) {
        SCOPED_TRACE(c.what);
        const int w = static_cast<int>(c.rect.width), h = static_cast<int>(c.rect.height);
        Texture2D copy(w, h, TextureFormat::RGB24);
        copy.ReadPixels(picture, c.rect, 0, 0);
        EXPECT_EQ(picture.EncodeToJPG(static_cast<std::int64_t>(c.rect.x), static_cast<std::int64_t>(c.rect.y), w, h, 60),
                  copy.EncodeToJPG(60));
    }
    EXPECT_THROW(picture.EncodeToJPG(0, 0, 0, 4, 60), std::invalid_argument);
}

TEST(TextureOps, ApplyHandsOverOnlyWhatChangedAndKeepsTheOpacityCount) {
    Texture2D t(8, 8, TextureFormat::RGBA32);
    std::vector<Color> white(64, Color::white());
    t.SetPixels(white);
    t.Apply();
    EXPECT_TRUE(t.drawnOpaque());
    const auto revision = t.drawnRevision();
    t.Apply();
    EXPECT_EQ(t.drawnRevision(), revision) << "nothing written, nothing handed over";
    t.SetPixel(3, 0, {1, 0, 0, 0.5f});
    EXPECT_TRUE(t.drawnOpaque()) << "a write shows only after Apply";
    t.Apply();
    EXPECT_FALSE(t.drawnOpaque());
    EXPECT_NE(t.drawnRevision(), revision);
    const std::uint8_t* drawn = t.drawnPixels().data() + (7 * 8 + 3) * 4;  // bottom row, stored last
    EXPECT_EQ(drawn[0], 128) << "premultiplied";
    EXPECT_EQ(drawn[3], 128);
    t.SetPixel(3, 0, Color::white());
    t.Apply();
    EXPECT_TRUE(t.drawnOpaque()) << "the one translucent pixel is opaque again";
}

}  // namespace
