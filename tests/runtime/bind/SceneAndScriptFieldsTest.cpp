// A component's fields as a scene file and a script both set them: every enumeration has the same
// names on both.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldReader.h"
#include "engine/render/FrameRenderer.h"
#include "engine/text/HorizontalWrapMode.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/VerticalWrapMode.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"

namespace {

class SceneAndScriptFieldsTest : public ::testing::Test {
protected:
    SceneAndScriptFieldsTest() {
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        engine::Screen::SetResolution(64, 32);
        engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Canvas_UI", "rect": true,
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
            {"name": "Label", "rect": {"sizeDelta": [200, 40]},
             "components": [{"type": "Text", "fields": {"text": "版本 1.0", "font": "wqy-microhei"}}]},
            {"name": "Scroll", "rect": true, "components": [{"type": "ScrollRect"}]},
            {"name": "Field", "rect": true, "components": [{"type": "InputField"}]},
            {"name": "Dial", "rect": true, "components": [{"type": "Image"}]}]}]})",
                                               "ui.json");
    }
    ~SceneAndScriptFieldsTest() override { engine::Screen::SetResolution(1280, 720); }
    lua::Value Eval(const std::string& code) { return lua::testing::Eval(state, code); }
    engine::Text& Label() { return *world.engine().Find("Label")->GetComponent<engine::Text>(); }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
};

// Every name of E reads as its value from a scene field, and the script's table of `luaName` holds
// exactly those names with those values.
template <class E>
void ExpectSameNames(lua::State& state, const std::string& luaName) {
    SCOPED_TRACE(luaName);
    for (const engine::EnumName<E>& entry : engine::EnumNamesOf<E>()) {
        const nlohmann::json fields = {{"value", std::string(entry.name)}};
        engine::FieldReader reader(fields, "/fields", nullptr);
        E read{};
        ASSERT_TRUE(reader.ReadEnum("value", read));
        EXPECT_EQ(read, entry.value) << entry.name;
        EXPECT_EQ(lua::testing::Eval(state, "return " + luaName + "." + std::string(entry.name)).AsNumber(),
                  static_cast<double>(entry.value))
            << entry.name;
    }
    // And back: each name the script sees is one of E's, with that value.
    const std::string fromScript = lua::testing::Eval(state, "local names = {}\nfor name, value in pairs(" + luaName +
                                                                 ") do names[#names + 1] = name .. '=' .. value end\n"
                                                                 "table.sort(names)\nreturn table.concat(names, ' ')")
                                       .AsString();
    std::vector<std::string> expected;
    for (const engine::EnumName<E>& entry : engine::EnumNamesOf<E>())
        expected.push_back(std::string(entry.name) + "=" + std::to_string(static_cast<long long>(entry.value)));
    std::sort(expected.begin(), expected.end());
    std::string joined;
    for (const std::string& e : expected) joined += (joined.empty() ? "" : " ") + e;
    EXPECT_EQ(fromScript, joined);
}

TEST_F(SceneAndScriptFieldsTest, EnumerationNamesRoundTripBetweenSceneFilesAndScripts) {
    using engine::CanvasScaler, engine::GridLayoutGroup, engine::Image, engine::InputField;
    ExpectSameNames<engine::TextAnchor>(state, "engine.TextAnchor");
    ExpectSameNames<engine::HorizontalWrapMode>(state, "engine.HorizontalWrapMode");
    ExpectSameNames<engine::VerticalWrapMode>(state, "engine.VerticalWrapMode");
    ExpectSameNames<engine::RenderMode>(state, "engine.RenderMode");
    ExpectSameNames<CanvasScaler::ScaleMode>(state, "engine.CanvasScaler.ScaleMode");
    ExpectSameNames<CanvasScaler::ScreenMatchMode>(state, "engine.CanvasScaler.ScreenMatchMode");
    ExpectSameNames<engine::ContentSizeFitter::FitMode>(state, "engine.ContentSizeFitter.FitMode");
    ExpectSameNames<GridLayoutGroup::Corner>(state, "engine.GridLayoutGroup.Corner");
    ExpectSameNames<GridLayoutGroup::Axis>(state, "engine.GridLayoutGroup.Axis");
    ExpectSameNames<GridLayoutGroup::Constraint>(state, "engine.GridLayoutGroup.Constraint");
    ExpectSameNames<Image::Type>(state, "engine.ImageType");
    ExpectSameNames<Image::FillMethod>(state, "engine.FillMethod");
    ExpectSameNames<InputField::ContentType>(state, "engine.InputField.ContentType");
    ExpectSameNames<InputField::LineType>(state, "engine.InputField.LineType");
    ExpectSameNames<engine::ScrollRect::MovementType>(state, "engine.ScrollRect.MovementType");
    ExpectSameNames<engine::Scrollbar::Direction>(state, "engine.Scrollbar.Direction");
    ExpectSameNames<engine::Slider::Direction>(state, "engine.Slider.Direction");
    ExpectSameNames<engine::Ease>(state, "engine.Ease");
}

}  // namespace
