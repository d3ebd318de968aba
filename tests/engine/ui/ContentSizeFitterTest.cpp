// A content size fitter sizes its rectangle to its layout sizes, keeping the anchors.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/LayoutTestSupport.h"

using engine::ContentSizeFitter;
using engine::RectTransform;
using FitMode = engine::ContentSizeFitter::FitMode;

namespace {

// Each test builds a container, puts the fitter on the same object as the layout group, calls
// Layout() and reads the rectangle back. Sizes change only through that call, so a change to a
// child has to be followed by another Layout() before it is checked.
class ContentSizeFitterTest : public ::testing::Test, protected engine::testing::LayoutWorld {
protected:
    // A column with padding 10 above and below, spacing 5, and children of preferred height 30 and
    // minimum widths 40, 60, 40: preferred height 10 + 3 * 30 + 2 * 5 + 10 = 120, minimum width 60.
    RectTransform& Column(RectTransform& parent) {
        RectTransform& column = Child(parent, "Column");
        auto& group = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
        group.SetPadding({0, 0, 10, 10});
        group.SetSpacing(5);
        for (int i = 0; i < 3; ++i) {
            RectTransform& item = Element(column, "Item" + std::to_string(i), {-1, 30});
            // The middle child is the widest on purpose. The group's minimum width is the largest
            // of its children's, so 60 can't come from the first or last item.
            ElementOf(item).SetMinWidth(i == 1 ? 60 : 40);
        }
        return column;
    }
};

TEST_F(ContentSizeFitterTest, FitsPreferredAndMinimumSizesKeepingTheAnchors) {
    const struct {
        const char* name;
        engine::Vector2 anchorMin, anchorMax;
        // sizeDelta is the size minus the part the anchors already span. Point anchors span
        // nothing, so it equals the size. Full stretch spans 400 x 400, which gives -340 and -280.
        engine::Vector2 sizeDelta;
    } cases[] = {
        {"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 120}},
        {"stretched in a 400 x 400 parent", {0, 0}, {1, 1}, {60 - 400, 120 - 400}},
    };
    for (const auto& c : cases) {
        RectTransform& parent = Root(c.name, {400, 400});
        RectTransform& column = Column(parent);
        column.SetAnchorMin(c.anchorMin);
        column.SetAnchorMax(c.anchorMax);
        auto& fitter = column.gameObject().AddComponent<ContentSizeFitter>();
        // The two axes use different modes, so an axis that read the other's setting would give a
        // wrong size.
        fitter.SetHorizontalFit(FitMode::MinSize);
        fitter.SetVerticalFit(FitMode::PreferredSize);
        Layout();
        EXPECT_EQ(column.sizeDelta(), c.sizeDelta) << c.name;
        EXPECT_EQ(column.rect().size(), (engine::Vector2{60, 120})) << c.name;
        EXPECT_EQ(column.anchorMin(), c.anchorMin) << c.name;
    }
}

TEST_F(ContentSizeFitterTest, GrowsWhenAChildIsAddedOrGrows) {
    RectTransform& parent = Root("Parent", {400, 400});
    RectTransform& column = Column(parent);
    column.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    Layout();
    EXPECT_FLOAT_EQ(column.rect().height, 120);
    // A fourth child adds its height and one more gap: 120 + 5 + 30 = 155.
    Element(column, "Added", {-1, 30});
    Layout();
    EXPECT_FLOAT_EQ(column.rect().height, 155);
    // The first child goes from 30 to 50, so the column grows by 20, from 155 to 175.
    ElementOf(*static_cast<RectTransform*>(column.GetChild(0))).SetPreferredHeight(50);
    Layout();
    EXPECT_FLOAT_EQ(column.rect().height, 175);
}

TEST_F(ContentSizeFitterTest, AGridContentGrowsWithItsCells) {
    // The content starts with no size, so the size found later comes from the fitter.
    RectTransform& content = Root("Content", {0, 0});
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetCellSize({100, 50});
    grid.SetSpacing({0, 10});
    auto& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
    // Five cells in two columns need three rows, the last half empty. The cell at index 4 is on
    // row 2, column 0, counted from zero. In a 200 x 170 rectangle centred on its pivot, that
    // row's top is 85 - 2 * (50 + 10) = -35 and its bottom is -85.
    for (int i = 0; i < 5; ++i) Child(content, "Cell" + std::to_string(i));
    Layout();
    EXPECT_EQ(content.rect().size(), (engine::Vector2{200, 170}));  // three rows: 3 * 50 + 2 * 10
    // The cells sit inside the fitted rectangle: the last one on the third row, first column.
    EXPECT_EQ(static_cast<RectTransform*>(content.GetChild(4))->rectInParent(), (engine::Rect{-100, -85, 100, 50}));
}

}  // namespace
