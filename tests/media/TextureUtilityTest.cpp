// TextureUtility as scripts use it: real Lua starting the capture routines on a behaviour, frames run
// by the engine's loop, the JPEG decoded back and compared with what the camera draws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/testing/World.h"
#include "media/TextureUtility.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;

class TextureUtilityTest : public ::testing::Test {
protected:
    TextureUtilityTest() {
        engine::Screen::SetResolution(128, 64);
        GameObject& camGo = GameObject::Create("Cam");
        camera = &camGo.AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
        // A camera canvas: its left half red, a green square at its top right.
        GameObject& canvasGo = GameObject::CreateUI("Canvas");
        canvasGo.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::ScreenSpaceCamera;
        Quad(canvasGo, "Left", {0, 0}, {0.5f, 1}, {1, 0, 0, 1});
        Quad(canvasGo, "Corner", {0.75f, 0.5f}, {1, 1}, {0, 1, 0, 1});
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
    }
    static void Quad(GameObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, Color color) {
        GameObject& go = GameObject::CreateUI(name, &parent.transform());
        auto& rt = static_cast<engine::RectTransform&>(go.transform());
        rt.SetAnchorMin(min);
        rt.SetAnchorMax(max);
        rt.SetSizeDelta({0, 0});
        go.AddComponent<engine::RawImage>().color = color;
    }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    static engine::ImageDecoder::Image DecodeFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::ImageDecoder::Decode(bytes);
    }
    static engine::ImageDecoder::Image Decode(const lua::ByteString& bytes) {
        return engine::ImageDecoder::Decode(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    }
    // The decoded pixel at column x, row y from the top, against `expected` within JPEG's error.
    static void ExpectPixel(const engine::ImageDecoder::Image& image, int x, int y, Color expected) {
        const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * image.channels;
        EXPECT_NEAR(p[0], expected.r * 255, 24) << x << "," << y;
        EXPECT_NEAR(p[1], expected.g * 255, 24) << x << "," << y;
        EXPECT_NEAR(p[2], expected.b * 255, 24) << x << "," << y;
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    engine::Camera* camera = nullptr;
    lua::State state;
};

TEST_F(TextureUtilityTest, AScriptCapturesTheCameraToTheCaptureFileAtTheEndOfTheFrame) {
    engine::RenderTexture own(128, 64);
    camera->SetTargetTexture(&own);
    state.DoString(R"(
        local cam = engine.GameObject.Find('Cam'):GetComponent('Camera')
        routine = TextureUtility.CaptureByCameraToPath(cam, engine.Rect(0, 0, 128, 64), function(path) captured = path or false end)
        assert(not routine.started)
        cam:StartCoroutine(routine)
        assert(routine.started and not routine.isDone)
        assert(captured == nil, 'nothing before the end of the frame'))");
    world.RunFrame();
    const lua::Value path = Eval("return captured");
    ASSERT_TRUE(path.IsString()) << path.ToString();
    EXPECT_EQ(path.AsString(), TextureUtility::CaptureFilePath());
    EXPECT_EQ(path.AsString(), engine::Application::persistentDataPath() + "/Tmp/capture.jpg");
    EXPECT_TRUE(Eval("return routine.isDone").AsBool());
    EXPECT_EQ(camera->targetTexture(), &own) << "the camera's own target is put back";
    const auto image = DecodeFile(path.AsString());
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 64);
    ExpectPixel(image, 10, 40, {1, 0, 0, 1});   // left half
    ExpectPixel(image, 110, 10, {0, 1, 0, 1});  // top right
    ExpectPixel(image, 110, 50, {0, 0, 1, 1});  // background
    // Nothing but the capture itself stays in the folder (the temporary name is gone).
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(engine::Application::persistentDataPath() + "/Tmp"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"capture.jpg"});
    EXPECT_NE(state.DoString("return pcall(function() engine.GameObject.Find('Cam'):GetComponent('Camera'):StartCoroutine(routine) end)")
                  .at(1).ToString().find("started already"),
              std::string::npos);
}

TEST_F(TextureUtilityTest, ARectangleAwayFromTheCornerIsReadFromTheFullViewAndClipped) {
    state.DoString(R"(
        local cam = engine.GameObject.Find('Cam'):GetComponent('Camera')
        cam:StartCoroutine(TextureUtility.CaptureByCamera(cam, engine.Rect(80.7, 16.2, 64.9, 40.5), function(b) bytes = b end)))");
    world.RunFrame();
    const lua::Value bytes = Eval("return bytes");
    ASSERT_TRUE(bytes.IsString());
    const auto image = Decode(bytes.AsBytes());
    ASSERT_EQ(image.width, 64) << "64.9 truncated";
    ASSERT_EQ(image.height, 40) << "40.5 truncated";
    // Columns 80..143 and rows 16..55 from the bottom of the 128 x 64 view: the green square covers
    // x 96..127, y 32..63; past x 127 the view ends and the picture stays black.
    ExpectPixel(image, 30, 5, {0, 1, 0, 1});    // x 110, y 50
    ExpectPixel(image, 5, 30, {0, 0, 1, 1});    // x 85, y 25: background
    ExpectPixel(image, 58, 20, {0, 0, 0, 1});   // x 138: outside the view
    EXPECT_EQ(camera->targetTexture(), nullptr) << "a screen camera draws to the screen again";
}

// A capture encodes the rows the camera has finished while it draws the rest: its file is the one
// the picture drawn whole and then encoded gives, byte for byte, for rectangles over many bands of
// rows, away from the corner and past the picture's edges.
TEST_F(TextureUtilityTest, ACaptureEncodedWhileItIsDrawnIsTheFileOfThePictureDrawnFirst) {
    engine::Screen::SetResolution(301, 229);
    struct Case {
        engine::Rect rect;
    };
    const Case cases[] = {{{0, 0, 301, 229}}, {{17.5f, 40.2f, 200, 150}}, {{-30, -20, 400, 300}}, {{250, 180, 90, 90}}};
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> captured = TextureUtility::GetTextureBuffer(*camera, c.rect);
        engine::RenderTexture picture(301, 229);
        camera->SetTargetTexture(&picture);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        const std::vector<std::uint8_t> expected =
            picture.EncodeToJPG(static_cast<std::int64_t>(c.rect.x), static_cast<std::int64_t>(c.rect.y),
                                static_cast<int>(c.rect.width), static_cast<int>(c.rect.height), TextureUtility::kJpegQuality);
        EXPECT_FALSE(captured.empty()) << c.rect.x;
        EXPECT_TRUE(captured == expected) << c.rect.x << ", " << c.rect.y;
    }
}

TEST_F(TextureUtilityTest, SizesBelowOneOrAboveTheLimitGiveEmptyBytes) {
    for (const char* rect : {"0, 0, 0, 10", "0, 0, 10, 0.9", "0, 0, -5, 10", "0, 0, 9000, 10", "0, 0, 0/0, 10"}) {
        const lua::Value n = Eval(std::string("local cam = engine.GameObject.Find('Cam'):GetComponent('Camera')\n"
                                              "return #TextureUtility.GetTextureBuffer(cam, engine.Rect(") + rect + "))");
        EXPECT_EQ(n.AsInteger(), 0) << rect;
    }
    EXPECT_EQ(Eval("return #TextureUtility.GetTextureBufferForScript(engine.GameObject.Find('Cam'):GetComponent('Camera'), "
                   "engine.Rect(0, 0, 100.9, 50.5)) > 0").AsBool(), true);
    const lua::ByteString small = Eval("return TextureUtility.GetTextureBuffer(engine.GameObject.Find('Cam'):GetComponent('Camera'), "
                                       "engine.Rect(0, 0, 100.9, 50.5))").AsBytes();
    const auto image = Decode(small);
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 50);
}

TEST_F(TextureUtilityTest, AFailedWriteGivesTheCallbackNoneAndTwoCapturesLeaveTheSecond) {
    // A file where the folder should be: the folder cannot be made.
    const std::string tmp = engine::Application::persistentDataPath() + "/Tmp";
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    std::ofstream(tmp) << "in the way";
    const char* capture = R"(
        local cam = engine.GameObject.Find('Cam'):GetComponent('Camera')
        captured = 'not yet'
        cam:StartCoroutine(TextureUtility.CaptureByCameraToPath(cam, engine.Rect(100, 0, 16, 16), function(p) captured = p end)))";
    state.DoString(capture);
    world.RunFrame();
    EXPECT_TRUE(Eval("return captured").IsNil());
    std::filesystem::remove(tmp);

    state.DoString(capture);
    world.RunFrame();
    camera->backgroundColor = {1, 1, 1, 1};
    state.DoString(capture);
    world.RunFrame();
    const auto image = DecodeFile(Eval("return captured").AsString());
    ExpectPixel(image, 12, 8, {1, 1, 1, 1});  // the second capture's background (x 112, y 7)
}

TEST_F(TextureUtilityTest, ScaleTextureSamplesTheSourceBilinearly) {
    const lua::Value r = Eval(R"(
        local src = engine.Texture2D.New(4, 2, engine.TextureFormat.RGB24)
        for y = 0, 1 do for x = 0, 3 do src:SetPixel(x, y, engine.Color(x / 3, 0, 0, 1)) end end
        local t = TextureUtility.ScaleTexture(src, 2, 1)
        assert(t.width == 2 and t.height == 1 and t.format == engine.TextureFormat.RGB24)
        return t:GetPixel(1, 0).r)");
    // x = 1 of 2 samples u = 0.5: between the source's pixels 1 and 2.
    EXPECT_NEAR(r.AsNumber(), 0.5, 0.01);
}

}  // namespace
