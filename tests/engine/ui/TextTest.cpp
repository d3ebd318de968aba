/*
 * Loads a scene of a single label from JSON text and checks what the Text component makes of it:
 * the fields it takes over, the defaults it falls back on, the errors for bad values and the
 * glyphs it lays out. Most tests wrap a JSON object of fields with Scene(), load it, and fetch the
 * component with TextOn(). The World has to be built before the load, since the loader is a static
 * call that is handed no engine. No frame is run: fields and layout can be read straight after
 * loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/text/FontAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/Text.h"
#include "engine/testing/World.h"

namespace {

using engine::testing::World;

// Throws when the object is missing, which ends the test with its name in the report. The object
// found must carry a Text, as the component is dereferenced unchecked.
engine::Text& TextOn(World& world, const std::string& name) {
    engine::GameObject* go = world.engine().Find(name);
    if (!go) throw std::runtime_error("no object " + name);
    return *go->GetComponent<engine::Text>();
}

// The argument is pasted in unquoted, so it must be a whole JSON object with its braces; "{}"
// gives a label with nothing set.
std::string Scene(const std::string& fields) {
    return R"({"objects": [{"name": "Label", "rect": true, "components": [{"type": "Text", "fields": )" + fields +
           "}]}]}";
}

TEST(Text, ReadsItsLayoutFieldsFromTheSceneFile) {
    World world;
    engine::SceneLoader::LoadSceneFromText(Scene(R"({"text": "<color=red>正在</color>", "fontSize": 22,
        "font": "wqy-microhei", "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
        "verticalOverflow": "Overflow", "lineSpacing": 1.25, "resizeTextForBestFit": true,
        "resizeTextMinSize": 12, "resizeTextMaxSize": 30})"),
                                           "label.json");
    const engine::Text& text = TextOn(world, "Label");
    EXPECT_EQ(text.fontSize(), 22);
    EXPECT_EQ(text.font(), "wqy-microhei");
    EXPECT_EQ(text.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text.horizontalOverflow, engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.verticalOverflow, engine::VerticalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.25f);
    EXPECT_TRUE(text.resizeTextForBestFit);
    EXPECT_EQ(text.resizeTextMinSize(), 12);
    EXPECT_EQ(text.resizeTextMaxSize(), 30);
    // The colour tags are markup, so the plain text is down to the two characters between them.
    EXPECT_EQ(text.PlainText(), "正在");
}

TEST(Text, DefaultsAreThoseOfAnEngineLabel) {
    engine::testing::World world;
    engine::SceneLoader::LoadSceneFromText(Scene("{}"), "label.json");
    const engine::Text& text = TextOn(world, "Label");
    EXPECT_EQ(text.font(), "WenQuanYi Micro Hei");
    EXPECT_EQ(text.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(text.horizontalOverflow, engine::HorizontalWrapMode::Wrap);
    EXPECT_EQ(text.verticalOverflow, engine::VerticalWrapMode::Truncate);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1);
    EXPECT_FALSE(text.resizeTextForBestFit);
    EXPECT_EQ(text.resizeTextMinSize(), 10);
    EXPECT_EQ(text.resizeTextMaxSize(), 40);
}

TEST(Text, BadFieldValuesAreErrorsNamingTheField) {
    struct Case {
        const char* fields;
        // Path to the offending value inside the scene, with array positions counted from 0. It
        // has to match exactly.
        const char* location;
        // A part of the expected reason; the full wording may be longer.
        const char* reason;
    } cases[] = {
        {R"({"alignment": "Top"})", "/objects/0/components/0/fields/alignment", "expected one of UpperLeft, UpperCenter"},
        {R"({"horizontalOverflow": true})", "/objects/0/components/0/fields/horizontalOverflow", "expected one of Wrap, Overflow"},
        {R"({"verticalOverflow": "Clip"})", "/objects/0/components/0/fields/verticalOverflow", "expected one of Truncate, Overflow"},
        {R"({"resizeTextMinSize": 0})", "/objects/0/components/0/fields/resizeTextMinSize", "resizeTextMinSize must be a font size from 1 to 300, not 0"},
        {R"({"fontSize": 301})", "/objects/0/components/0/fields/fontSize", "fontSize must be a font size from 1 to 300, not 301"},
        {R"({"resizeTextMinSize": 30, "resizeTextMaxSize": 20})", "/objects/0/components/0/fields/resizeTextMaxSize",
         "resizeTextMinSize 30 is above resizeTextMaxSize 20"},
        {R"({"font": "No Such Font"})", "/objects/0/components/0/fields/font", "font \"No Such Font\" not found"},
        {R"({"lineSpacing": "wide"})", "/objects/0/components/0/fields/lineSpacing", ""},
    };
    for (const Case& c : cases) {
        // A new world for each case, so nothing left by a refused load can reach the next one.
        World world;
        try {
            engine::SceneLoader::LoadSceneFromText(Scene(c.fields), "bad.json");
            // Reached when the load did not throw. The failure is recorded and the loop goes on to
            // the remaining cases.
            ADD_FAILURE() << "accepted: " << c.fields;
        } catch (const engine::SceneError& e) {
            // A conflict between two fields is reported at one of them: a minimum of 30 with a
            // maximum of 20 is placed at resizeTextMaxSize.
            EXPECT_EQ(e.location(), c.location) << c.fields;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(Text, LaysItselfOutInItsRectTransformsRectangle) {
    World world;
    engine::SceneLoader::LoadSceneFromText(
        R"({"objects": [{"name": "Label", "rect": {"sizeDelta": [300, 40], "pivot": [0, 1]},
            "components": [{"type": "Text", "fields": {"text": "<color=red>版本</color> 1.0.0", "fontSize": 24,
                                                        "color": [0, 0, 1, 1], "alignment": "MiddleRight"}}]}]})",
        "label.json");
    const engine::Text& text = TextOn(world, "Label");
    const engine::TextLayout layout = text.Layout();
    // Two characters inside the tags and five in "1.0.0" make 7; neither the space nor the markup
    // yields a glyph. It is an ASSERT because the lines below index into the list.
    ASSERT_EQ(layout.glyphs.size(), 7u);
    // The tag's red wins over the component's colour for the glyphs inside it. Glyph 2, the first
    // after the closing tag, is back to the component's blue.
    EXPECT_EQ(layout.glyphs[0].color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(layout.glyphs[2].color, engine::Color(0, 0, 1, 1));
    // Pivot at the top left: the rectangle runs from x 0 to 300 and y -40 to 0; right-aligned.
    EXPECT_NEAR(layout.lines[0].x + layout.lines[0].width, 300, 0.001);
    for (const auto& g : layout.glyphs) {
        // One pixel of slack on either side of the rectangle's -40 to 0.
        EXPECT_GE(g.position.y, -41);
        EXPECT_LE(g.position.y + g.position.height, 1);
    }
    // The layout records which version of the atlas it was made against; equal numbers mean the
    // atlas has not changed since.
    EXPECT_EQ(layout.atlasVersion, text.Atlas().version());
    EXPECT_EQ(text.Atlas().font().familyName(), "WenQuanYi Micro Hei");
}

}  // namespace
