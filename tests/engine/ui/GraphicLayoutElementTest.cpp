// Images and labels report their sizes to layout: a content size fitter on a label sizes it to its
// text, layout groups size images to their sprites, and a change of what a graphic shows re-lays out
// what depends on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/LayoutTestSupport.h"

using engine::LayoutUtility;
using engine::RectTransform;
using engine::Vector2;
using FitMode = engine::ContentSizeFitter::FitMode;

namespace {

class GraphicLayoutElementTest : public ::testing::Test, protected engine::testing::LayoutWorld {
protected:
    engine::Sprite& MakeSprite(int w, int h, engine::Vector4 border = {}) {
        auto& texture = world.engine().AddAsset(std::make_unique<engine::Texture2D>(w, h));
        return world.engine().AddAsset(std::make_unique<engine::Sprite>(
            texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, Vector2{0.5f, 0.5f}, "sprite",
            border));
    }
    static engine::Text& Label(RectTransform& rect, const std::string& text) {
        auto& label = rect.gameObject().AddComponent<engine::Text>();
        label.text = text;
        label.SetFontSize(20);
        return label;
    }
    // The widest line and the line count of the label laid out in its rectangle as it is drawn.
    static Vector2 Drawn(const engine::Text& label) {
        const engine::TextLayout layout = label.Layout();
        float width = 0;
        for (const auto& line : layout.lines) width = std::max(width, line.width);
        return {width, static_cast<float>(layout.lines.size())};
    }
    static float LineHeight(engine::Text& label) { return label.Atlas().font().Line(label.fontSize()).lineHeight; }
};

TEST_F(GraphicLayoutElementTest, ImageWantsItsSpriteSizeOrItsBordersWhenSliced) {
    RectTransform& root = Root("Root", {200, 200});
    engine::Sprite& sprite = MakeSprite(12, 8, {3, 2, 4, 1});  // left, bottom, right, top
    const struct {
        const char* name;
        bool withSprite;
        engine::Image::Type type;
        Vector2 min, preferred;
    } cases[] = {
        {"simple", true, engine::Image::Type::Simple, {0, 0}, {12, 8}},
        {"filled", true, engine::Image::Type::Filled, {0, 0}, {12, 8}},
        {"sliced", true, engine::Image::Type::Sliced, {7, 3}, {7, 3}},
        {"no sprite", false, engine::Image::Type::Simple, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        RectTransform& rect = Child(root, c.name);
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        if (c.withSprite) image.SetSprite(&sprite);
        image.SetType(c.type);
        EXPECT_EQ(LayoutUtility::GetMinWidth(rect), c.min.x) << c.name;
        EXPECT_EQ(LayoutUtility::GetMinHeight(rect), c.min.y) << c.name;
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), c.preferred.x) << c.name;
        EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), c.preferred.y) << c.name;
        EXPECT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0) << c.name;
        // A layout element with its default priority 1 overrides the image; a disabled image says nothing.
        rect.gameObject().AddComponent<engine::LayoutElement>().SetPreferredWidth(50);
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 50) << c.name;
        image.SetEnabled(false);
        EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 0) << c.name;
    }
}

TEST_F(GraphicLayoutElementTest, LayoutGroupSizesImagesToTheirSpritesAndFollowsASpriteChange) {
    RectTransform& row = Root("Row", {300, 100});
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Child(row, "A");
    RectTransform& b = Child(row, "B");
    a.gameObject().AddComponent<engine::Image>().SetSprite(&MakeSprite(12, 8));
    auto& second = b.gameObject().AddComponent<engine::Image>();
    second.SetSprite(&MakeSprite(20, 30));
    Layout();
    EXPECT_EQ(a.rect().size(), (Vector2{12, 8}));
    EXPECT_EQ(b.rect().size(), (Vector2{20, 30}));
    EXPECT_FLOAT_EQ(b.rectInParent().x, -150 + 12);
    second.SetSprite(&MakeSprite(40, 10));
    Layout();
    EXPECT_EQ(b.rect().size(), (Vector2{40, 10}));
    second.SetEnabled(false);
    Layout();
    EXPECT_EQ(b.rect().size(), (Vector2{0, 0}));
}

// A fitter on a label sizes it to its text: one line as wide as the text, and a new text (a plain
// field) is taken up at the next layout pass.
TEST_F(GraphicLayoutElementTest, FitterSizesALabelToItsTextAndFollowsANewText) {
    RectTransform& root = Root("Root", {400, 300});
    RectTransform& rect = Child(root, "Label");
    auto& label = Label(rect, "版本 <color=red>1.0.1</color> Hello");
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    auto& fitter = rect.gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    Layout();
    const Vector2 drawn = Drawn(label);
    EXPECT_EQ(drawn.y, 1);
    EXPECT_GT(drawn.x, 60);
    EXPECT_FLOAT_EQ(rect.rect().width, drawn.x);
    EXPECT_FLOAT_EQ(rect.rect().height, LineHeight(label));

    label.text = "版本 1.0.1 Hello, and a longer tail\n第二行";
    Layout();
    const Vector2 longer = Drawn(label);
    EXPECT_EQ(longer.y, 2);
    EXPECT_GT(rect.rect().width, drawn.x);
    EXPECT_FLOAT_EQ(rect.rect().width, longer.x);
    EXPECT_FLOAT_EQ(rect.rect().height, 2 * LineHeight(label));
    EXPECT_EQ(Layout().controllersRun, 0) << "settled: nothing changed since";

    label.text.clear();
    Layout();
    EXPECT_EQ(rect.rect().size(), (Vector2{0, 0}));
}

// In a column that sets its children's widths, a label's height is its text wrapped at that width, and
// follows the column's width.
TEST_F(GraphicLayoutElementTest, ColumnGivesAWrappedLabelTheHeightOfItsLinesAtItsWidth) {
    RectTransform& column = Root("Column", {120, 400});
    auto& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(true);
    group.SetChildForceExpandHeight(false);
    RectTransform& rect = Child(column, "Label");
    auto& label = Label(rect, "一二三四五六七八九十一二三四五六七八九十");
    RectTransform& below = Child(column, "Below");
    below.gameObject().AddComponent<engine::Image>().SetSprite(&MakeSprite(10, 10));
    Layout();
    EXPECT_FLOAT_EQ(rect.rect().width, 120);
    const float lines = Drawn(label).y;
    EXPECT_GT(lines, 2);
    EXPECT_FLOAT_EQ(rect.rect().height, lines * LineHeight(label));
    EXPECT_FLOAT_EQ(below.rectInParent().yMax(), 200 - lines * LineHeight(label));

    column.SetSizeDelta({400, 400});
    Layout();
    EXPECT_FLOAT_EQ(rect.rect().width, 400);
    EXPECT_EQ(Drawn(label).y, 1);
    EXPECT_FLOAT_EQ(rect.rect().height, LineHeight(label));
}

}  // namespace
