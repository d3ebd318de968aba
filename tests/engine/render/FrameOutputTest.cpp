// Frames leaving the engine: PNG files of the screen every N frames, a capture on demand, and an
// interactive run without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Image.h"
#include "engine/image/ImageDecoder.h"
#include "engine/window/InteractiveRunner.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode and decodes it. The extra parentheses around the first
// iterator keep the line from being parsed as a function declaration. A file that cannot be opened
// gives no bytes to the decoder.
engine::ImageDecoder::Image ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageDecoder::Decode(bytes);
}

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    // Copies the old value before changing the variable, because the pointer from getenv may not
    // survive setenv. A null value removes the variable. The name is kept as a pointer and not
    // copied, so it has to outlive this object.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable was not set, which is different from being set to an empty string:
    // the destructor then removes the variable.
    std::optional<std::string> _old;
};

// The scene is an 8 x 8 green box on a screen of 24 x 16. The tests look at the pixel in column 12
// of row 8, which the box covers, and at the corner, which it leaves black.
class FrameOutputTest : public EngineLogErrors {
protected:
    engine::testing::World world;
    engine::Image* image = nullptr;

    FrameOutputTest() {
        engine::Screen::SetResolution(24, 16);
        engine::GameObject& canvas = engine::GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& box = engine::GameObject::CreateUI("Box", &canvas.transform());
        static_cast<engine::RectTransform&>(box.transform()).SetSizeDelta({8, 8});
        image = &box.AddComponent<engine::Image>();
        image->color = {0, 1, 0};
    }
    ~FrameOutputTest() override { engine::Screen::SetResolution(1280, 720); }
};

TEST_F(FrameOutputTest, RecorderWritesEveryNthFrameAsItLooked) {
    const fs::path folder = world.root().path() / "frames";
    {
        // With a step of 2 the recorder writes frames 1 and 3. The braces end its life before the
        // fourth frame runs.
        engine::FrameRecorder recorder(world.engine(), folder, 2);
        world.RunFrame();                 // frame 1: written
        image->color = {1, 0, 0};
        world.RunFrame();                 // frame 2: skipped
        world.RunFrame();                 // frame 3: written, red
    }
    world.RunFrame();  // the recorder is gone: nothing more
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000001.png", "frame-000003.png"}));
    const auto first = ReadPng(folder / "frame-000001.png");
    const auto last = ReadPng(folder / "frame-000003.png");
    ASSERT_EQ(first.width, 24);
    ASSERT_EQ(first.height, 16);
    // Row 8 and column 12 make pixel 8 * 24 + 12 = 204, multiplied by the channels for its first
    // byte. That byte is red and the next one green.
    const std::size_t centre = (8u * 24 + 12) * first.channels;
    EXPECT_EQ(first.pixels[centre + 1], 255);  // green
    EXPECT_EQ(last.pixels[centre], 255);       // red
    EXPECT_EQ(last.pixels[0], 0);              // black around it
    // The recorder asks for the screen to be drawn while it exists and has to withdraw that
    // request when it goes.
    EXPECT_FALSE(engine::FrameRenderer::Of(world.engine()).screenWanted());
}

TEST_F(FrameOutputTest, RecorderRefusesABadFolderOrStep) {
    // The temporary stream closes at the end of this statement, so plain exists as a regular file
    // when the next line tries to use it as a folder.
    std::ofstream(world.root().path() / "plain") << "x";
    EXPECT_THROW(engine::FrameRecorder(world.engine(), world.root().path() / "plain" / "frames"), std::runtime_error);
    EXPECT_THROW(engine::FrameRecorder(world.engine(), world.root().path() / "f", 0), std::invalid_argument);
    // A constructor that throws gets no destructor call, so a failed recorder must not leave its
    // request for the screen behind.
    EXPECT_FALSE(engine::FrameRenderer::Of(world.engine()).screenWanted());
}

// No frame has run before the capture, so the picture comes from a draw made on the spot. The
// second path treats shot.png, by now a file, as a folder, and the capture has to throw.
TEST_F(FrameOutputTest, CaptureDrawsTheSceneAsItIsNow) {
    const fs::path file = world.root().path() / "shot.png";
    engine::ScreenCapture::CapturePng(file.string());
    EXPECT_EQ(ReadPng(file).pixels[(8u * 24 + 12) * 4 + 1], 255);
    EXPECT_THROW(engine::ScreenCapture::CapturePng((world.root().path() / "shot.png" / "x.png").string()),
                 std::runtime_error);
}

TEST_F(FrameOutputTest, InteractiveRunWithoutADisplaySaysSoAndRuns) {
    // Both variables have to be absent for the runner to go without a window. They return to their
    // old state when the test ends.
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed first and cannot write to a list that is gone.
    engine::ScopedLogListener listener([&](const engine::LogEntry& e) { lines.push_back(e.condition); });
    engine::InteractiveRunner(world.engine()).Run(0.05);
    EXPECT_GT(world.engine().time().frameCount, 0u);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "no window (DISPLAY and WAYLAND_DISPLAY are not set): drawing headless");
}

}  // namespace
