// A component's fields as a scene file and a script both set them: the checked ones refuse the same
// values with the same reason from either side, and every enumeration has the same names on both.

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

constexpr const char* kLabel = R"(engine.GameObject.Find("Label"):GetComponent("Text"))";

TEST_F(SceneAndScriptFieldsTest, AScriptThatSetsAnUnknownFontGetsAnErrorAndTheLabelKeepsItsFont) {
    engine::FrameRenderer::Of(world.engine()).SetScreenWanted(true);  // every frame draws the label
    world.RunFrame();
    const std::string error = lua::testing::ErrorOf(state, std::string("local t = ") + kLabel + "\nt.font = 'No Such Font'");
    EXPECT_NE(error.find("font \"No Such Font\" not found"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("(string):2: ", 0), 0u) << "the error names the script's line: " << error;
    EXPECT_EQ(Label().font(), "wqy-microhei");
    EXPECT_EQ(Eval(std::string("return ") + kLabel + ".font").AsString(), "wqy-microhei");
    // The label still draws with the font it kept: no frame looks for the unknown font (a label whose
    // font is not found logs that it draws nothing).
    world.RunFrames(3);
    EXPECT_TRUE(log.Find(engine::LogType::Error, "draws nothing").empty());
    EXPECT_FALSE(Label().Layout().glyphs.empty());
    // A font that exists is taken as before.
    state.DoString(std::string("local t = ") + kLabel + "\nt.font = 'WenQuanYi Micro Hei'");
    EXPECT_EQ(Label().font(), "WenQuanYi Micro Hei");
}

TEST_F(SceneAndScriptFieldsTest, EachCheckedFieldRefusesTheSameValuesFromASceneFileAndFromAScript) {
    const struct Case {
        const char* type;    // the component type, as scene files and GetComponent name it
        const char* object;  // the object of the fixture's scene that has one
        const char* field;
        const char* json;    // the value in a scene file
        const char* lua;     // the same value in a script
        const char* reason;  // a part of the reason both give
    } cases[] = {
        {"Text", "Label", "font", R"("No Such Font")", "'No Such Font'", "font \"No Such Font\" not found"},
        {"Text", "Label", "fontSize", "0", "0", "fontSize must be a font size from 1 to 300, not 0"},
        {"Text", "Label", "fontSize", "301", "301", "fontSize must be a font size from 1 to 300, not 301"},
        {"Text", "Label", "resizeTextMinSize", "-4", "-4", "resizeTextMinSize must be a font size from 1 to 300, not -4"},
        {"Text", "Label", "resizeTextMaxSize", "1000", "1000", "resizeTextMaxSize must be a font size from 1 to 300, not 1000"},
        {"CanvasScaler", "Canvas_UI", "scaleFactor", "0", "0", "scaleFactor must be above 0, not 0"},
        {"CanvasScaler", "Canvas_UI", "scaleFactor", "-1.5", "-1.5", "scaleFactor must be above 0, not -1.5"},
        {"CanvasScaler", "Canvas_UI", "referenceResolution", "[800, 0]", "engine.Vector2(800, 0)",
         "referenceResolution must be above 0 in both directions, not [800, 0]"},
        {"CanvasScaler", "Canvas_UI", "matchWidthOrHeight", "1.5", "1.5", "matchWidthOrHeight must be from 0 (width) to 1 (height), not 1.5"},
        {"CanvasScaler", "Canvas_UI", "matchWidthOrHeight", "-0.25", "-0.25", "not -0.25"},
        {"ScrollRect", "Scroll", "elasticity", "-1", "-1", "elasticity must be 0 or more, not -1"},
        {"ScrollRect", "Scroll", "decelerationRate", "1.5", "1.5", "decelerationRate must be from 0 to 1, not 1.5"},
        {"ScrollRect", "Scroll", "decelerationRate", "-0.5", "-0.5", "not -0.5"},
        {"InputField", "Field", "characterLimit", "-1", "-1", "characterLimit must be 0 (no limit) or more, not -1"},
        {"Image", "Dial", "fillOrigin", "4", "4", "fill origin 4 (this fill method has 0 to 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.json);
        std::string sceneReason;
        try {
            engine::SceneLoader::LoadSceneFromText(std::string(R"({"objects": [{"name": "Control", "rect": true,
                "components": [{"type": ")") + c.type + R"(", "fields": {")" + c.field + "\": " + c.json + "}}]}]}",
                                                   "bad.json");
            ADD_FAILURE() << "the scene file was accepted";
            continue;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.location(), std::string("/objects/0/components/0/fields/") + c.field);
            sceneReason = e.reason();
        }
        EXPECT_NE(sceneReason.find(c.reason), std::string::npos) << sceneReason;

        const std::string component =
            std::string("engine.GameObject.Find(\"") + c.object + "\"):GetComponent(\"" + c.type + "\")";
        const std::string before = Eval("return tostring(" + component + "." + c.field + ")").AsString();
        const std::string error =
            lua::testing::ErrorOf(state, "local c = " + component + "\nc." + c.field + " = " + c.lua);
        ASSERT_GE(error.size(), sceneReason.size()) << error;
        EXPECT_EQ(error.substr(error.size() - sceneReason.size()), sceneReason) << "the script's error: " << error;
        EXPECT_EQ(error.rfind("(string):2: ", 0), 0u) << error;
        EXPECT_EQ(Eval("return tostring(" + component + "." + c.field + ")").AsString(), before)
            << "a refused value leaves the field as it was";
    }
}

TEST_F(SceneAndScriptFieldsTest, ValuesInRangeAreTakenFromScriptsAsFromSceneFiles) {
    state.DoString(R"(
        local t = engine.GameObject.Find("Label"):GetComponent("Text")
        t.fontSize = 300; t.resizeTextMinSize = 1; t.resizeTextMaxSize = 300
        local s = engine.GameObject.Find("Canvas_UI"):GetComponent("CanvasScaler")
        s.scaleFactor = 0.5; s.referenceResolution = engine.Vector2(1024, 768); s.matchWidthOrHeight = 1
        local r = engine.GameObject.Find("Scroll"):GetComponent("ScrollRect")
        r.elasticity = 0; r.decelerationRate = 1
        engine.GameObject.Find("Field"):GetComponent("InputField").characterLimit = 0
    )");
    EXPECT_EQ(Label().fontSize(), 300);
    EXPECT_EQ(Label().resizeTextMinSize(), 1);
    EXPECT_EQ(Label().resizeTextMaxSize(), 300);
    const auto& scaler = *world.engine().Find("Canvas_UI")->GetComponent<engine::CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.5f);
    EXPECT_EQ(scaler.referenceResolution(), engine::Vector2(1024, 768));
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);
    const auto& scroll = *world.engine().Find("Scroll")->GetComponent<engine::ScrollRect>();
    EXPECT_FLOAT_EQ(scroll.elasticity(), 0);
    EXPECT_FLOAT_EQ(scroll.decelerationRate(), 1);
    EXPECT_EQ(world.engine().Find("Field")->GetComponent<engine::InputField>()->characterLimit(), 0);
}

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
