// Rows and columns: padding, spacing, alignment, controlled and forced sizes. Expected rectangles are in
// the group's own space; the groups' pivots are in the middle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/LayoutTestSupport.h"

using engine::HorizontalLayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::VerticalLayoutGroup;
using engine::testing::ExpectRect;

namespace {

// Rectangles have their lower left corner in x and y, with y going up from the middle of the
// group. A row 300 x 100 thus reaches from -150 to 150 across and from -50 to 50 up, and a child
// 40 high under a top padding of 5 has its y at 50 - 5 - 40 = 5. The tests build groups with the
// helpers of LayoutWorld, call Layout() and then read where the children ended up.
class HorizontalOrVerticalLayoutGroupTest : public ::testing::Test, protected engine::testing::LayoutWorld {};

// A row 300 x 100, padding left/right 10 and top/bottom 5, spacing 10, three children preferring 50 x 40:
// together they prefer 10 + 3 * 50 + 2 * 10 + 10 = 190 wide and 5 + 40 + 5 = 50 high.
TEST_F(HorizontalOrVerticalLayoutGroupTest, RowPlacesChildrenByPaddingSpacingAlignmentAndExpansion) {
    // Each case starts from the same row and changes only what its name says. The expected
    // rectangles follow the order of the children, not their order from left to right, which is
    // why the reversed row lists -20 first.
    const struct {
        const char* name;
        std::function<void(HorizontalLayoutGroup&)> set;
        std::vector<Rect> expected;
    } cases[] = {
        {"upper left, preferred sizes", [](HorizontalLayoutGroup&) {},
         {{-140, 5, 50, 40}, {-80, 5, 50, 40}, {-20, 5, 50, 40}}},
        // The 110 left over splits both sides; the 50 of height left over too.
        {"middle centre", [](HorizontalLayoutGroup& g) { g.SetChildAlignment(TextAnchor::MiddleCenter); },
         {{-85, -20, 50, 40}, {-25, -20, 50, 40}, {35, -20, 50, 40}}},
        {"lower right", [](HorizontalLayoutGroup& g) { g.SetChildAlignment(TextAnchor::LowerRight); },
         {{-30, -45, 50, 40}, {30, -45, 50, 40}, {90, -45, 50, 40}}},
        // Each child takes a third of the 110 left over: 50 + 36.667 wide.
        {"widths forced to expand", [](HorizontalLayoutGroup& g) { g.SetChildForceExpandWidth(true); },
         {{-140, 5, 86.6667f, 40}, {-43.3333f, 5, 86.6667f, 40}, {53.3333f, 5, 86.6667f, 40}}},
        // Flexible across: the whole inner height, 100 - 10.
        {"heights forced to expand", [](HorizontalLayoutGroup& g) { g.SetChildForceExpandHeight(true); },
         {{-140, -45, 50, 90}, {-80, -45, 50, 90}, {-20, -45, 50, 90}}},
        // The children keep their own 30 x 20 and are only placed.
        {"sizes not controlled",
         [](HorizontalLayoutGroup& g) {
             // With its own 20 of height a child has its y at 50 - 5 - 20 = 25, and the next one
             // starts 30 + 10 = 40 further right.
             g.SetChildControlWidth(false);
             g.SetChildControlHeight(false);
         },
         {{-140, 25, 30, 20}, {-100, 25, 30, 20}, {-60, 25, 30, 20}}},
        {"reversed", [](HorizontalLayoutGroup& g) { g.SetReverseArrangement(true); },
         {{-20, 5, 50, 40}, {-80, 5, 50, 40}, {-140, 5, 50, 40}}},
    };
    // A root for each case, so no setting carries over from the case before.
    for (const auto& c : cases) {
        RectTransform& row = Root(c.name, {300, 100});
        auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group.SetPadding({10, 10, 5, 5});
        group.SetSpacing(10);
        // Both expansions are off before the case runs, so the 110 x 50 left over stays empty
        // unless the case itself asks for it.
        group.SetChildForceExpandWidth(false);
        group.SetChildForceExpandHeight(false);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(&Element(row, "Item" + std::to_string(i), {50, 40}));
            // The child's own size differs from the preferred 50 x 40, so the rectangles tell
            // whether the group sized the child or only placed it.
            children.back()->SetSizeDelta({30, 20});
        }
        // Runs after the common settings, which would otherwise overwrite the case's own, and
        // before the layout that uses them.
        c.set(group);
        Layout();
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectRect(children[i]->rectInParent(), c.expected[i], std::string(c.name) + " child " + std::to_string(i));
        // A group that does not control sizes adds up the children's own: 10 + 3 * 30 + 2 * 10 +
        // 10 = 130 wide and 5 + 20 + 5 = 30 high. Alignment, expansion and order leave the
        // preferred size alone.
        EXPECT_FLOAT_EQ(group.preferredWidth(), group.childControlWidth() ? 190 : 130) << c.name;
        EXPECT_FLOAT_EQ(group.preferredHeight(), group.childControlHeight() ? 50 : 30) << c.name;
    }
}

// A column 100 wide, spacing 5 or 0, children of different heights.
TEST_F(HorizontalOrVerticalLayoutGroupTest, ColumnSharesHeightBetweenMinimumPreferredAndFlexible) {
    // Halfway follows from (100 - 40) / (160 - 40) = 0.5: each child gets its minimum of 20 plus
    // half of the 60 up to its preferred 80. In the flexible case 300 - 2 * 50 = 200 is left, so
    // the children grow by 66.667 and 133.333.
    const struct {
        const char* name;
        float height, spacing;
        // -1 leaves a value unset: with no flexible height a child takes no share of what is left
        // over.
        float minHeight, flexible[2], preferred[2];
        std::vector<Rect> expected;
    } cases[] = {
        // Room for both preferred heights: 50 and 70, 5 apart from the top.
        {"preferred", 300, 5, -1, {-1, -1}, {50, 70}, {{-50, 100, 80, 50}, {-50, 25, 80, 70}}},
        // 100 high for minimum 40 and preferred 160 in all: halfway, 50 each.
        {"between minimum and preferred", 100, 0, 20, {-1, -1}, {80, 80}, {{-50, 0, 80, 50}, {-50, -50, 80, 50}}},
        // 200 left over shared 1 : 2.
        {"flexible", 300, 0, -1, {1, 2}, {50, 50}, {{-50, 33.3333f, 80, 116.6667f}, {-50, -150, 80, 183.3333f}}},
    };
    for (const auto& c : cases) {
        RectTransform& column = Root(c.name, {100, c.height});
        auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
        group.SetSpacing(c.spacing);
        group.SetChildForceExpandWidth(false);
        // With this on, the 300 - 125 = 175 left over in the first case would go to the children
        // rather than stay empty below them.
        group.SetChildForceExpandHeight(false);
        std::vector<RectTransform*> children;
        for (int i = 0; i < 2; ++i) {
            RectTransform& child = Element(column, "Item" + std::to_string(i), {80, c.preferred[i]});
            ElementOf(child).SetMinHeight(c.minHeight);
            ElementOf(child).SetFlexibleHeight(c.flexible[i]);
            children.push_back(&child);
        }
        Layout();
        // The first child hangs from the top. In a column 300 high that is 150, so a height of 50
        // puts its y at 100, and the second one's at 100 - 5 - 70 = 25.
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectRect(children[i]->rectInParent(), c.expected[i], std::string(c.name) + " child " + std::to_string(i));
    }
}

// The children sit edge to edge from -150, so a child that is left out shows as the next one
// starting 50 further left.
TEST_F(HorizontalOrVerticalLayoutGroupTest, InactiveAndIgnoringChildrenAreLeftOut) {
    RectTransform& row = Root("Row", {300, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    RectTransform& a = Element(row, "A", {50, 40});
    RectTransform& hidden = Element(row, "Hidden", {50, 40});
    RectTransform& ignoring = Element(row, "Ignoring", {50, 40});
    RectTransform& b = Element(row, "B", {50, 40});
    hidden.gameObject().SetActive(false);
    ElementOf(ignoring).SetIgnoreLayout(true);
    Layout();
    EXPECT_FLOAT_EQ(a.rectInParent().x, -150);
    // Two children stand between A and B in the order; B right after A shows that neither takes up
    // room.
    EXPECT_FLOAT_EQ(b.rectInParent().x, -100);
    EXPECT_FLOAT_EQ(group.preferredWidth(), 100);

    hidden.gameObject().SetActive(true);  // seen by the next rebuild
    Layout();
    EXPECT_FLOAT_EQ(hidden.rectInParent().x, -100);
    // The hidden child takes its 50 again while the ignoring one still takes none, or B would be
    // at 0.
    EXPECT_FLOAT_EQ(b.rectInParent().x, -50);
}

// The doubled A counts as 2 * 50 = 100 and B as 50, so the row prefers 150 and B starts at -150 +
// 100 = -50.
TEST_F(HorizontalOrVerticalLayoutGroupTest, ChildScaleCountsTheScaledSizes) {
    RectTransform& row = Root("Row", {300, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetChildScaleWidth(true);
    RectTransform& a = Element(row, "A", {50, 40});
    RectTransform& b = Element(row, "B", {50, 40});
    a.localScale = {2, 2, 1};
    Layout();
    EXPECT_FLOAT_EQ(group.preferredWidth(), 150);
    EXPECT_FLOAT_EQ(a.rectInParent().x, -150);
    // rectInParent includes the child's scale: a width of 50 in A's own space is 100 in the row's.
    EXPECT_FLOAT_EQ(a.rectInParent().width, 100);
    EXPECT_FLOAT_EQ(b.rectInParent().x, -50);
}

}  // namespace
