// Writable textures, render textures and sprite borders: sizes and contents checked before use.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/PngWriter.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/testing/TempDir.h"

using engine::Color;

namespace {

TEST(TextureWriteTest, HostileSizesAreRefusedBeforeAnythingIsAllocated) {
    const int sizes[][2] = {{100000, 100000}, {0, 10}, {10, -1}, {8193, 1}, {std::numeric_limits<int>::max(), 2}};
    for (const auto& s : sizes) {
        try {
            engine::Texture2D texture(s[0], s[1]);
            ADD_FAILURE() << s[0] << "x" << s[1] << " was made";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(s[0]) + "x" + std::to_string(s[1])), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(engine::RenderTexture(s[0], s[1]), std::invalid_argument) << s[0] << "x" << s[1];
    }
    engine::RenderTexture picture(4, 4);
    EXPECT_THROW(picture.Resize(100000, 100000), std::invalid_argument);
    EXPECT_EQ(picture.width(), 4);
    EXPECT_EQ(picture.pixels().size(), 64u);
}

TEST(TextureWriteTest, PixelsGoInAndComeOutBottomRowFirst) {
    engine::Texture2D texture(2, 2);
    const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0}};
    texture.SetPixels(colors);
    EXPECT_EQ(texture.GetPixels(), colors);
    EXPECT_EQ(texture.GetPixel(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(texture.GetRawTextureData()[0], 0);  // stored from the top: the blue pixel first
    EXPECT_EQ(texture.GetRawTextureData()[2], 255);
    EXPECT_THROW(texture.SetPixels({{1, 0, 0, 1}}), std::invalid_argument);
    EXPECT_EQ(texture.GetPixels(), colors);
    // Raw bytes go in as they come out: a round trip gives the same pixels, a wrong size changes nothing.
    engine::Texture2D copy(2, 2);
    copy.LoadRawTextureData(texture.GetRawTextureData());
    EXPECT_EQ(copy.GetPixels(), colors);
    EXPECT_THROW(copy.LoadRawTextureData(std::vector<std::uint8_t>(15, 0)), std::invalid_argument);
    EXPECT_EQ(copy.GetPixels(), colors);
}

TEST(TextureWriteTest, DrawnCopyIsPremultipliedAndFollowsApply) {
    engine::Texture2D texture(1, 1);
    texture.SetPixel(0, 0, {1, 0.5f, 0, 0.5f});
    EXPECT_EQ(texture.drawnPixels(), (std::vector<std::uint8_t>{128, 64, 0, 128}));
    texture.SetPixel(0, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.drawnPixels()[3], 128);  // not applied yet
    texture.Apply();
    EXPECT_EQ(texture.drawnPixels(), (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

TEST(TextureWriteTest, RenderTextureGivesStraightColoursBack) {
    engine::RenderTexture picture(3, 2);
    picture.Clear({1, 0.5f, 0, 0.5f});
    EXPECT_EQ(picture.pixels()[0], 128);  // premultiplied inside
    const Color c = picture.GetPixel(2, 1);
    EXPECT_NEAR(c.r, 1, 0.01);
    EXPECT_NEAR(c.g, 0.5, 0.01);
    EXPECT_NEAR(c.a, 0.5, 0.01);
    const auto rgba = picture.ToStraightRgba();
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[3], 128);
    picture.Clear(Color::clear());
    EXPECT_EQ(picture.GetPixel(0, 0), Color::clear());
}

TEST(TextureWriteTest, PngFileDecodesToThePictureWritten) {
    engine::RenderTexture picture(5, 3);
    picture.Clear({0.2f, 0.4f, 0.6f, 1});
    picture.data()[0] = 255;  // the top-left pixel red
    picture.data()[1] = picture.data()[2] = 0;
    engine::testing::TempDir dir;
    const auto path = dir.path() / "sub" / "frame.png";
    engine::PngWriter::Write(path, picture);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto image = engine::ImageDecoder::Decode(bytes);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    ASSERT_EQ(image.channels, 4);
    EXPECT_EQ(image.pixels, picture.ToStraightRgba());
    EXPECT_EQ(image.pixels[0], 255);
    EXPECT_THROW(engine::PngWriter::Encode(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

TEST(TextureWriteTest, PngIntoAPlaceThatCannotBeWrittenIsAnError) {
    engine::testing::TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    engine::RenderTexture picture(1, 1);
    EXPECT_THROW(engine::PngWriter::Write(dir.path() / "file" / "frame.png", picture), std::runtime_error);
}

TEST(TextureWriteTest, SpriteBordersMustFitItsRectangle) {
    engine::Texture2D texture(20, 10);
    const engine::Rect rect{0, 0, 20, 10};
    const engine::Vector4 bad[] = {{-1, 0, 0, 0}, {11, 0, 10, 0}, {0, 6, 0, 5}, {std::nanf(""), 0, 0, 0}};
    for (const auto& b : bad)
        EXPECT_THROW(engine::Sprite(texture, rect, {0.5f, 0.5f}, "s", b), std::invalid_argument) << b.x << " " << b.y;
    engine::Sprite ok(texture, rect, {0.5f, 0.5f}, "s", {10, 5, 10, 5});
    EXPECT_EQ(ok.border(), (engine::Vector4{10, 5, 10, 5}));
}

}  // namespace
