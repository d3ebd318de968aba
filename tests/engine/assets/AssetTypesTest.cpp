#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/image/ImageDecoder.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/image/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/image/Texture2D.h"
#include "engine/io/ZipWriter.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "tests/engine/image/MediaFiles.h"

using engine::AssetType;
using media::Bytes;

namespace {

Bytes Zip(const std::string& index, const std::vector<std::pair<std::string, Bytes>>& files) {
    engine::ZipWriter writer;
    writer.Add("bundle.json", std::string_view(index));
    for (auto& [name, content] : files)
        writer.Add(name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    return writer.ToBytes();
}

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

const char* kIndex = R"({"name": "media", "assets": [
    {"name": "UI/Logo.png", "type": "sprite", "file": "logo.png", "rect": [4, 2, 8, 6], "pivot": [0.5, 0]},
    {"name": "UI/Whole.png", "type": "sprite", "file": "logo.png"},
    {"name": "UI/Frame.png", "type": "sprite", "file": "logo.png", "rect": [0, 0, 16, 8], "border": [3, 1, 4, 2]},
    {"name": "UI/Overlap.png", "type": "sprite", "file": "logo.png", "border": [9, 0, 8, 0]},
    {"name": "UI/Photo.jpg", "type": "texture", "file": "photo.jpg"},
    {"name": "Notes.txt", "type": "text", "file": "notes.txt"},
    {"name": "Sound/Click.wav", "type": "audio", "file": "click.wav"},
    {"name": "Sound/Theme.ogg", "type": "audio", "file": "theme.ogg"},
    {"name": "UI/Panel.prefab", "type": "prefab", "file": "panel.prefab"}]})";

class AssetTypesTest : public EngineLogErrors {
protected:
    engine::testing::World world;
    std::unique_ptr<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromMemory(
        Zip(kIndex, {{"logo.png", media::Png(16, 8)},
                     {"photo.jpg", media::Jpeg(20, 10)},
                     {"notes.txt", FromText("<color=red>hello</color>")},
                     {"click.wav", media::Wav(1, 22050, 0.5)},
                     {"theme.ogg", media::Ogg(2, 44100, 1.0)},
                     {"panel.prefab", FromText(R"({"prefab": {"name": "Panel", "children": [{"name": "Title"}]}})")}}),
        "media.abpack");
};

TEST_F(AssetTypesTest, SpriteHasItsRectanglePivotAndDecodedTexture) {
    ASSERT_TRUE(bundle);
    auto* sprite = bundle->LoadAsset<engine::Sprite>("ui/logo.png", AssetType::Sprite);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "ui/logo.png");
    EXPECT_EQ(sprite->rect(), (engine::Rect{4, 2, 8, 6}));
    EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0}));
    EXPECT_EQ(sprite->pivotPixels(), (engine::Vector2{4, 0}));
    engine::Texture2D* texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(texture->GetRawTextureData().size(), 16u * 8 * 4);
    // Red rises to the right, green to the top (texture rows count from the bottom).
    const engine::Color lowerLeft = texture->GetPixel(0, 0), upperRight = texture->GetPixel(15, 7);
    EXPECT_FLOAT_EQ(lowerLeft.r, 0);
    EXPECT_FLOAT_EQ(lowerLeft.g, 0);
    EXPECT_FLOAT_EQ(upperRight.r, 1);
    EXPECT_FLOAT_EQ(upperRight.g, 1);
    EXPECT_NEAR(upperRight.a, 128 / 255.0f, 1e-6);
    // The same asset again is the same object; as a texture it is the sprite's texture.
    EXPECT_EQ(bundle->LoadAsset("UI/LOGO.png", AssetType::Sprite), sprite);
    EXPECT_EQ(bundle->LoadAsset("ui/logo.png", AssetType::Texture), texture);
}

TEST_F(AssetTypesTest, SpriteWithoutRectangleCoversTheWholePictureAboutItsCentre) {
    auto* sprite = bundle->LoadAsset<engine::Sprite>("ui/whole.png", AssetType::Sprite);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 16, 8}));
    EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
}

TEST_F(AssetTypesTest, SpriteBorderComesFromItsEntryAndIsNoneWithoutOne) {
    auto* frame = bundle->LoadAsset<engine::Sprite>("ui/frame.png", AssetType::Sprite);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->border(), (engine::Vector4{3, 1, 4, 2}));
    auto* whole = bundle->LoadAsset<engine::Sprite>("ui/whole.png", AssetType::Sprite);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->border(), (engine::Vector4{}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetTypesTest, SpriteWhoseBordersOverlapIsRefusedWithTheReason) {
    EXPECT_EQ(bundle->LoadAsset("ui/overlap.png", AssetType::Sprite), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprite border"), std::string::npos) << errors[0];
}

TEST_F(AssetTypesTest, JpegTextureIsRgbOfItsSize) {
    auto* texture = bundle->LoadAsset<engine::Texture2D>("ui/photo.jpg", AssetType::Texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(texture->height(), 10);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
    EXPECT_NEAR(texture->GetPixel(19, 0).r, 1, 0.1);  // lossy
}

TEST_F(AssetTypesTest, TextAssetKeepsItsBytesAsTheyAre) {
    auto* text = bundle->LoadAsset<engine::TextAsset>("notes.txt", AssetType::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "<color=red>hello</color>");
}

TEST_F(AssetTypesTest, AudioClipsReportLengthChannelsAndFrequency) {
    struct Case {
        const char* name;
        int channels, frequency;
        float length;
    };
    for (const Case& c : {Case{"sound/click.wav", 1, 22050, 0.5f}, Case{"sound/theme.ogg", 2, 44100, 1.0f}}) {
        auto* clip = bundle->LoadAsset<engine::AudioClip>(c.name, AssetType::Audio);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.name;
        EXPECT_NEAR(clip->length(), c.length, 0.01) << c.name;
    }
}

TEST_F(AssetTypesTest, PrefabAssetInstantiatesItsTree) {
    auto* prefab = bundle->LoadAsset<engine::PrefabAsset>("ui/panel.prefab", AssetType::Prefab);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Panel");
    engine::GameObject& a = prefab->Instantiate();
    engine::GameObject& b = prefab->Instantiate();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name(), "Panel");
    EXPECT_EQ(a.transform().childCount(), 1);
}

TEST_F(AssetTypesTest, WrongTypeOrUnknownNameLoadsNothingWithoutAnError) {
    EXPECT_EQ(bundle->LoadAsset("notes.txt", AssetType::Sprite), nullptr);
    EXPECT_EQ(bundle->LoadAsset("ui/photo.jpg", AssetType::Sprite), nullptr);
    EXPECT_EQ(bundle->LoadAsset("absent.png", AssetType::Texture), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetTypesTest, DamagedPicturesAndSoundsAreRefusedWithTheReason) {
    Bytes truncatedPng = media::Png(64, 64);
    truncatedPng.resize(truncatedPng.size() / 2);
    Bytes badJpeg = media::Jpeg(32, 32);
    for (std::size_t i = 20; i < badJpeg.size(); ++i) badJpeg[i] = 0x00;
    Bytes shortWav = media::Wav(1, 8000, 1.0);
    shortWav.resize(shortWav.size() / 2);
    Bytes badOgg = media::Ogg(1, 8000, 1.0);
    for (std::size_t i = 60; i < badOgg.size(); ++i) badOgg[i] ^= 0x5a;
    struct Case {
        const char* what;
        const char* type;
        Bytes bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a picture", "texture", FromText("GIF89a........"), "not a PNG or JPEG picture"},
        {"truncated PNG", "texture", truncatedPng, "damaged PNG picture"},
        {"zeroed JPEG", "texture", badJpeg, "damaged JPEG picture"},
        {"sprite rectangle outside the picture", "sprite", media::Png(8, 8), "leaves the 8x8 texture"},
        {"not a sound", "audio", FromText("ID3\x03 mp3 frames"), "not a WAV or Ogg sound file"},
        {"WAV cut in half", "audio", shortWav, "damaged WAV sound"},
        {"scrambled Ogg", "audio", badOgg, "Ogg"},
    };
    for (const Case& c : cases) {
        errors.clear();
        const std::string extra = std::string(c.type) == "sprite" ? R"(, "rect": [4, 4, 8, 8])" : "";
        auto b = engine::AssetBundle::LoadFromMemory(
            Zip(std::string(R"({"name": "bad", "assets": [{"name": "x", "type": ")") + c.type +
                    R"(", "file": "x")" + extra + "}]}",
                {{"x", c.bytes}}),
            "bad.abpack");
        ASSERT_TRUE(b) << c.what;
        EXPECT_EQ(b->LoadAsset("x", *engine::ParseAssetType(c.type)), nullptr) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("bad.abpack: cannot load " + std::string(c.type) + " 'x'"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.what << ": " << errors[0];
    }
    EXPECT_EQ(world.engine().AssetCount(), 0u);  // nothing half-made stays behind
}

// A PNG whose header claims a size over the limits is refused before its pixels are decoded.
TEST(ImageDecoder, PicturesOverTheSizeLimitsAreRefusedUnread) {
    const Bytes small = media::Png(4, 4);
    auto claiming = [&](std::uint32_t width, std::uint32_t height) {
        Bytes png = small;
        for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));  // IHDR
        for (int i = 0; i < 4; ++i) png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        return png;
    };
    struct Case {
        std::uint32_t width, height;
        const char* reason;
    };
    for (const Case& c : {Case{9000, 4, "damaged PNG picture"}, Case{4, 8193, "damaged PNG picture"},
                          Case{8192, 2100, "over the limit of"}}) {
        try {
            engine::ImageDecoder::Decode(claiming(c.width, c.height));
            ADD_FAILURE() << c.width << "x" << c.height << " decoded";
        } catch (const engine::ImageDecoder::DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(engine::ImageDecoder::Decode(media::Png(8192, 2, 4)).pixels.size(), 8192u * 2 * 4);
}

TEST(Texture2D, LoadImageLeavesTheTextureAsItWasOnBadBytes) {
    engine::Texture2D texture(2, 3, engine::TextureFormat::RGB24, "t");
    std::string error;
    EXPECT_FALSE(texture.LoadImage(FromText("nope"), &error));
    EXPECT_EQ(error, "not a PNG or JPEG picture");
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 3);
    EXPECT_TRUE(texture.LoadImage(media::Png(5, 7)));
    EXPECT_EQ(texture.width(), 5);
    EXPECT_EQ(texture.height(), 7);
    EXPECT_THROW(engine::Texture2D(0, 5), std::invalid_argument);
    EXPECT_THROW(engine::Texture2D(8193, 5), std::invalid_argument);
}

}  // namespace
