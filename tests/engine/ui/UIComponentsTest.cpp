/*
 * Exercises buttons, sliders, images and texts by calling them directly, or by clicks queued by
 * name or path, with no scripted pointer. The fixture loads one splash scene for each test, and
 * Get() hands out its components by path, inactive ones included. Queued clicks wait in the
 * InputState until a frame is run, whereas Press(), SetValue() and the sprite setters act at once
 * and need no frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Slider.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/testing/World.h"
#include "tests/engine/core/EngineLogErrors.h"
#include "engine/input/Input.h"

using engine::testing::World;

namespace {

// The shape of the start-up splash: a version line, a status line, a bar with its percentage, and a
// button over the whole screen.
const char* kSplash = R"({"objects": [{"name": "Canvas_UI", "rect": true, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Block", "rect": true, "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
                                                    {"type": "Button"}]},
    {"name": "Version", "rect": true, "components": [{"type": "Text", "fields": {"text": "v", "fontSize": 18}}]},
    {"name": "Tip", "rect": true, "components": [{"type": "Text", "fields": {"text": "<color=red>wait</color>",
                                                                              "color": [1, 1, 0]}}]},
    {"name": "Bar", "rect": true, "active": false,
     "components": [{"type": "Slider", "fields": {"value": 1.5, "interactable": false}}],
     "children": [{"name": "Percent", "rect": true, "components": [{"type": "Text"}]}]},
    {"name": "Locked", "rect": true, "components": [{"type": "Button", "fields": {"interactable": false}}]}]}]})";

// GoogleTest builds a new fixture for each test, so tests may disable, deactivate or destroy parts
// of the scene without putting them back.
class UIComponentsTest : public EngineLogErrors {
protected:
    World world;
    // The body runs once the world member is built, which the loader needs, as it is handed no
    // engine.
    UIComponentsTest() { engine::SceneLoader::LoadSceneFromText(kSplash, "splash.json"); }
    // The component on the object at "Canvas_UI/<path>", active or not.
    template <class T>
    T& Get(const std::string& path) {
        // Finds the canvas first and walks down from its transform, which also reaches inactive
        // objects such as "Bar". The path must begin with "/Canvas_UI/", which is cut off:
        // "/Canvas_UI/Tip" is looked up as "Tip". A path shorter than that prefix makes substr
        // throw.
        engine::Transform* canvas = world.engine().Find("Canvas_UI") ? &world.engine().Find("Canvas_UI")->transform() : nullptr;
        engine::Transform* at = canvas ? canvas->Find(path.substr(std::string("/Canvas_UI/").size())) : nullptr;
        engine::GameObject* go = at ? &at->gameObject() : nullptr;
        // Records which path failed. The throw below then ends the test, as there is no object to
        // return a reference to.
        EXPECT_NE(go, nullptr) << path;
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
};

TEST_F(UIComponentsTest, SceneFieldsReachTheComponents) {
    auto& tip = Get<engine::Text>("/Canvas_UI/Tip");
    EXPECT_EQ(tip.text, "<color=red>wait</color>");  // the markup stays in the text
    EXPECT_EQ(tip.PlainText(), "wait");
    // The scene gives three numbers, [1, 1, 0], and alpha falls to 1.
    EXPECT_EQ(tip.color, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(Get<engine::Text>("/Canvas_UI/Version").fontSize(), 18);
    // The bar's object is inactive, yet its fields have been read all the same.
    auto* slider = &Get<engine::Slider>("/Canvas_UI/Bar");
    EXPECT_FLOAT_EQ(slider->value(), 1);  // 1.5 clamped
    EXPECT_FALSE(slider->interactable);
    EXPECT_EQ(Get<engine::Image>("/Canvas_UI/Block").color, (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(Get<engine::Button>("/Canvas_UI/Locked").interactable);
}

TEST_F(UIComponentsTest, AQueuedClickPressesTheButtonInTheNextFrame) {
    std::vector<int> clicks;
    auto& block = Get<engine::Button>("/Canvas_UI/Block");
    // Notes the number of the frame in which the click arrives, not just that it did.
    block.onClick->AddListener([&] { clicks.push_back(engine::Time::frameCount()); });
    world.RunFrame();
    engine::InputState::Of(world.engine()).QueueClick("/Canvas_UI/Block");
    // Queueing alone calls no listener; the click is delivered while a frame runs.
    EXPECT_TRUE(clicks.empty());
    world.RunFrame();
    engine::InputState::Of(world.engine()).QueueClick("Block");  // a name finds it too
    world.RunFrames(2);
    // The clicks queued after frames 1 and 2 arrive in frames 2 and 3. Frame 4 runs too and adds
    // nothing, so a click is used up once delivered.
    EXPECT_EQ(clicks, (std::vector<int>{2, 3}));
}

TEST_F(UIComponentsTest, ClicksThatCannotPressDoNothing) {
    // Shared by both buttons and not reset between cases, so a press in one case also fails those
    // after it.
    int pressed = 0;
    auto& block = Get<engine::Button>("/Canvas_UI/Block");
    auto& locked = Get<engine::Button>("/Canvas_UI/Locked");
    block.onClick->AddListener([&] { ++pressed; });
    locked.onClick->AddListener([&] { ++pressed; });
    struct Case {
        const char* what;
        // Runs just before the click, and its changes last into the later cases. The third case
        // therefore enables the button again, so that the inactive object is the one thing left to
        // stop the click.
        std::function<void()> arrange;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"not interactable", [] {}, "/Canvas_UI/Locked"},
        {"disabled", [&] { block.SetEnabled(false); }, "/Canvas_UI/Block"},
        {"inactive object", [&] { block.SetEnabled(true), block.gameObject().SetActive(false); }, "/Canvas_UI/Block"},
        {"no button there", [] {}, "/Canvas_UI/Tip"},
        {"no such object", [] {}, "/Canvas_UI/Nothing"},
    };
    for (const Case& c : cases) {
        c.arrange();
        engine::InputState::Of(world.engine()).QueueClick(c.path);
        world.RunFrame();
        EXPECT_EQ(pressed, 0) << c.what;
    }
}

TEST_F(UIComponentsTest, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    auto& block = Get<engine::Button>("/Canvas_UI/Block");
    std::vector<std::string> exceptions;
    // Keeps exceptions and ignores other log entries, so the count below is not upset by ordinary
    // messages.
    engine::ScopedLogListener listener{[&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Exception) exceptions.push_back(e.condition);
    }};
    std::vector<std::string> calls;
    block.onClick->AddListener([&] { calls.push_back("first"); });
    // AddListener returns a token, which is what RemoveListener takes to find this listener again.
    const auto second = block.onClick->AddListener([&]() { calls.push_back("second"); throw std::runtime_error("boom"); });
    block.onClick->AddListener([&] { calls.push_back("third"); });
    // The exception is caught while the listeners are being called, so Press still returns true
    // and the third listener gets its turn.
    EXPECT_TRUE(block.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("boom"), std::string::npos);
    EXPECT_TRUE(block.onClick->RemoveListener(second));
    // A token works once: the listener is already gone, and the call says so by returning false.
    EXPECT_FALSE(block.onClick->RemoveListener(second));
    calls.clear();
    block.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(UIComponentsTest, SliderClampsItsValueAndReportsChanges) {
    // This slider is inactive and not interactable. Neither keeps code from setting its value.
    auto* slider = &Get<engine::Slider>("/Canvas_UI/Bar");
    std::vector<float> seen;
    slider->onValueChanged->AddListener([&](float v) { seen.push_back(v); });
    struct Case {
        float set, read;
    };
    // The order matters, as each value is compared with the one before. The slider starts at 1, so
    // 0.25 is a change, and setting 1 is none just because 7 was clamped to 1 before it. Six sets
    // make five reports.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-3, 0}, Case{7, 1}, Case{1, 1}, Case{std::nanf(""), 0},
                          Case{std::numeric_limits<float>::infinity(), 1}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.read) << c.set;
    }
    // Changes only: setting 1 again is none; NaN reads as 0, a change from 1.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0, 1, 0, 1}));
    // The value moves to 0.5, but the list of reports stays at five.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(UIComponentsTest, ImageShowsItsOverrideSpriteAndForgetsDestroyedOnes) {
    auto& image = Get<engine::Image>("/Canvas_UI/Block");
    // The engine takes ownership of the asset; the reference is good until the asset is destroyed.
    auto& texture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(8, 8));
    auto& own = world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, "own"));
    auto& other = world.engine().AddAsset(std::make_unique<engine::Sprite>(texture, "other"));
    EXPECT_EQ(image.activeSprite(), nullptr);
    image.SetSprite(&own);
    image.SetOverrideSprite(&other);
    EXPECT_EQ(image.activeSprite(), &other);
    // The image must notice that its override is gone and read it as null, not as a stale address.
    // It then falls back to its own sprite.
    world.engine().DestroyImmediate(other);
    EXPECT_EQ(image.overrideSprite(), nullptr);
    EXPECT_EQ(image.activeSprite(), &own);
    // The sprite outlives its texture and reports null for it.
    world.engine().DestroyImmediate(texture);
    EXPECT_EQ(own.texture(), nullptr);
}

}  // namespace
