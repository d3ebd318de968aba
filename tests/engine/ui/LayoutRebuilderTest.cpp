// The rebuilder lays out what a change reaches and nothing more. A grid of 100 cells, each cell a
// column (VerticalLayoutGroup) of a label and an icon: a full layout places the 100 cells (the grid
// sizes each in its width pass and places it along both axes in its height pass: 3 placements a cell)
// and, in each cell, 2 children along 2 axes: 100 * 3 + 100 * 4 = 700 placements.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/LayoutTestSupport.h"

using engine::GridLayoutGroup;
using engine::LayoutRebuilder;
using engine::RectTransform;

namespace {

// Starts each test from a grid of 100 cells not yet laid out. A test's first layout does that full
// work, so the counts of a later one belong to the changes made in between. There is room for ten
// cells across: 10 * 100 + 9 * 5 = 1045 of 1050.
class LayoutRebuilderTest : public ::testing::Test, protected engine::testing::LayoutWorld {
protected:
    static constexpr int kCells = 100;
    // Declared before grid, which is made from it: members are initialised in the order they are
    // declared.
    RectTransform& content = Root("Content", {1050, 1050});
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();

    LayoutRebuilderTest() {
        grid.SetCellSize({100, 100});
        grid.SetSpacing({5, 5});
        for (int i = 0; i < kCells; ++i) AddCell();
    }
    RectTransform& AddCell() {
        // The children are counted before this one is added, so the names run from Cell0.
        RectTransform& cell = Child(content, "Cell" + std::to_string(content.childCount()));
        // Without expansion the label and the icon keep their 20 and 60 and the last 20 of the
        // cell stay empty; sharing those out would change the heights the tests expect.
        cell.gameObject().AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        // -1 sets no preferred width; the column gives its children the cell's full 100.
        Element(cell, "Label", {-1, 20});
        Element(cell, "Icon", {-1, 60});
        return cell;
    }
    // Goes by the present order of the children, so once a cell is destroyed or moved the same
    // index can name another one. A reference stays with its cell.
    RectTransform& Cell(int i) { return static_cast<RectTransform&>(*content.GetChild(i)); }
    RectTransform& Icon(int i) { return static_cast<RectTransform&>(*Cell(i).Find("Icon")); }
};

TEST_F(LayoutRebuilderTest, TheFirstLayoutPlacesEverything) {
    const auto stats = Layout();
    EXPECT_EQ(stats.childrenPlaced, 700);
    EXPECT_EQ(stats.passes, 1);
    // The cell's own space goes from -50 to 50, so the icon's top is at 50 - 20 = 30 and its
    // bottom at 30 - 60 = -30.
    EXPECT_EQ(Icon(57).rectInParent(), (engine::Rect{-50, -30, 100, 60}));  // 20 below the top, 60 high
    EXPECT_EQ(Layout().childrenPlaced, 0) << "nothing changed";
}

TEST_F(LayoutRebuilderTest, AChangeInsideOneCellLaysOutThatCellAlone) {
    Layout();
    // The taller icon still fits, 20 + 70 = 90 of 100. The grid gives its cells a set size
    // whatever they prefer, so the change goes no further up than the cell.
    engine::testing::LayoutWorld::ElementOf(Icon(42)).SetPreferredHeight(70);
    const auto stats = Layout();
    EXPECT_EQ(stats.childrenPlaced, 4);   // the label and the icon, along both axes
    EXPECT_EQ(stats.controllersRun, 2);   // the cell's column, once an axis; the grid is not run
    EXPECT_EQ(stats.groupsMeasured, 2);
    EXPECT_FLOAT_EQ(Icon(42).rect().height, 70);
}

TEST_F(LayoutRebuilderTest, AMovedCellGoesBackToItsPlaceAlone) {
    Layout();
    const engine::Rect before = Cell(13).rectInParent();
    Cell(13).SetSizeDelta({10, 10});
    // Size and position are both the grid's to decide, so a change from outside makes it put them
    // back. The other 99 cells are already where they belong and are not counted.
    Cell(13).SetAnchoredPosition({500, 500});
    const auto stats = Layout();
    // The grid places the one cell (3) and the cell, resized, lays out its two children (4).
    EXPECT_EQ(stats.childrenPlaced, 7);
    EXPECT_EQ(Cell(13).rectInParent(), before);
    EXPECT_FLOAT_EQ(Icon(13).rect().width, 100);
}

TEST_F(LayoutRebuilderTest, AddingACellPlacesTheCellsButLaysOutOnlyTheNewCell) {
    Layout();
    AddCell();
    const auto stats = Layout();
    // The grid places all 101 cells again, but the old ones keep their size, so only the new
    // cell's column runs: 2 children along 2 axes.
    EXPECT_EQ(stats.childrenPlaced, 101 * 3 + 4);
}

TEST_F(LayoutRebuilderTest, AGridSettingPlacesEveryCellAndResizingThemLaysOutEveryCell) {
    Layout();
    grid.SetSpacing({6, 6});
    EXPECT_EQ(Layout().childrenPlaced, 300) << "the cells moved but kept their size";
    // A new size reaches into the cells: 100 * 3 placements by the grid and then 100 * 4 by the
    // columns.
    grid.SetCellSize({90, 90});
    EXPECT_EQ(Layout().childrenPlaced, 700);
}

TEST_F(LayoutRebuilderTest, ResizingTheRootReachesOnlyStretchedDescendants) {
    RectTransform& panel = Root("Panel", {300, 100});
    RectTransform& stretched = Child(panel, "Stretched");
    // Anchors at opposite corners and a size delta of zero make this child exactly as large as the
    // panel, so it grows along. Fixed is given no such anchors and keeps its size.
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({0, 0});
    stretched.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    RectTransform& item = Element(stretched, "Item", {-1, 20});
    RectTransform& fixed = Child(panel, "Fixed");
    fixed.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    Element(fixed, "Item", {-1, 20});
    // Also lays out the fixture's grid, whose 700 placements would otherwise turn up in the count
    // below.
    Layout();
    panel.SetSizeDelta({500, 100});
    const auto stats = Layout();
    // A count of 4 would mean that the fixed column had run too.
    EXPECT_EQ(stats.childrenPlaced, 2) << "the stretched column's one child, along both axes";
    EXPECT_FLOAT_EQ(item.rect().width, 500);
}

TEST_F(LayoutRebuilderTest, ForceRebuildLaysOutTheWholeSubtreeNow) {
    Layout();
    LayoutRebuilder::ForceRebuildLayoutImmediate(Cell(3));
    // Nothing to measure from the frame: the forced subtree was laid out at once.
    EXPECT_EQ(Layout().childrenPlaced, 0);
    engine::testing::LayoutWorld::ElementOf(Icon(3)).SetPreferredHeight(10);
    // No Layout() follows: the height is read right after the call, so the change has to be in
    // place when it returns.
    LayoutRebuilder::ForceRebuildLayoutImmediate(Cell(3));
    EXPECT_FLOAT_EQ(Icon(3).rect().height, 10);
}

TEST(LayoutFromFiles, GroupsAndElementsReadTheirFieldsFromAScene) {
    engine::testing::World world;
    // The fitter sets the row's width to what the group prefers, so the 300 in the file gives way
    // to 150 while the height stays 100. The ignoring child adds neither a width nor a gap.
    engine::SceneLoader::LoadSceneFromText(R"({"objects": [{"name": "Row", "rect": {"sizeDelta": [300, 100]},
      "components": [{"type": "HorizontalLayoutGroup", "fields": {
          "padding": {"left": 10, "right": 10, "top": 5, "bottom": 5}, "spacing": 10, "childAlignment": "MiddleCenter",
          "childForceExpandWidth": false, "childForceExpandHeight": false}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}],
      "children": [
        {"name": "A", "rect": true, "components": [{"type": "LayoutElement", "fields": {"preferredWidth": 50, "preferredHeight": 40}}]},
        {"name": "B", "rect": true, "components": [{"type": "LayoutElement", "fields": {"preferredWidth": 70, "preferredHeight": 40}}]},
        {"name": "Skipped", "rect": true, "components": [{"type": "LayoutElement", "fields": {"ignoreLayout": true}}]}]}]})",
                                           "row.json");
    world.RunFrame();
    auto& row = static_cast<RectTransform&>(world.engine().Find("Row")->transform());
    EXPECT_FLOAT_EQ(row.rect().width, 150);  // 10 + 50 + 10 + 70 + 10, from -75 to 75
    // B starts after the padding, A and one gap: -75 + 10 + 50 + 10 = -5. Its height of 40 is
    // centred in the inner 90, from -20 to 20.
    EXPECT_EQ(static_cast<RectTransform*>(row.Find("B"))->rectInParent(), (engine::Rect{-5, -20, 70, 40}));
}

TEST(LayoutFromFiles, APrefabWithABadLayoutFieldIsRefusedWithItsPlaceAndReason) {
    engine::testing::World world;
    // The location is the path to the bad value within the JSON, down to a key inside a nested
    // object such as padding/lft. The reason need only be a part of the message.
    const struct {
        const char* component;
        const char* location;
        const char* reason;
    } cases[] = {
        {R"({"type": "GridLayoutGroup", "fields": {"constraintCount": 0}})", "/prefab/components/0/fields/constraintCount",
         "a constraint count is 1 or more"},
        {R"({"type": "GridLayoutGroup", "fields": {"startCorner": "Middle"}})", "/prefab/components/0/fields/startCorner",
         "expected one of"},
        {R"({"type": "GridLayoutGroup", "fields": {"cellSise": [1, 1]}})", "/prefab/components/0/fields/cellSise", ""},
        {R"({"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2, 3, 4]}})", "/prefab/components/0/fields/padding",
         "expected {\"left\""},
        {R"({"type": "VerticalLayoutGroup", "fields": {"padding": {"lft": 1}}})", "/prefab/components/0/fields/padding/lft", ""},
        {R"({"type": "HorizontalLayoutGroup", "fields": {"spacing": "wide"}})", "/prefab/components/0/fields/spacing",
         "expected a number"},
        {R"({"type": "LayoutElement", "fields": {"preferredWidth": true}})", "/prefab/components/0/fields/preferredWidth",
         "expected a number"},
        {R"({"type": "ContentSizeFitter", "fields": {"verticalFit": "Grow"}})", "/prefab/components/0/fields/verticalFit",
         "expected one of"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"prefab": {"name": "Card", "rect": true, "components": [)") + c.component + "]}}";
        try {
            // Has to throw; the line after it is reached only when the bad field was accepted.
            engine::Prefab::FromText(text, "card.json");
            ADD_FAILURE() << "accepted " << c.component;
        } catch (const engine::SceneError& e) {
            EXPECT_EQ(e.file(), "card.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
    // Checked once after the cases: none of the refused prefabs may leave an object in the world.
    EXPECT_EQ(world.engine().ObjectCount(), 0u);
}

}  // namespace

namespace {

TEST_F(LayoutRebuilderTest, DestroyedAndReorderedCellsAreLaidOutInTheNextFrames) {
    world.RunFrame();
    // Kept by value, because the cell this place is read from is gone by the time it is compared.
    const engine::Rect first = Cell(0).rectInParent();
    const engine::Rect second = Cell(1).rectInParent();
    // Held by reference because its index changes: from 2 to 1 when the first cell goes, and to
    // the last after SetAsLastSibling.
    RectTransform& third = Cell(2);
    world.engine().Destroy(Cell(0).gameObject());
    world.RunFrame();  // the cell goes at the end of this frame
    world.RunFrame();  // and the grid closes the gap in the next
    EXPECT_EQ(Cell(0).rectInParent(), first);
    EXPECT_EQ(third.rectInParent(), second);
    // The cell that was fourth at the start moves up into the second place, so the grid again has
    // no gap.
    third.SetAsLastSibling();
    world.RunFrame();
    EXPECT_EQ(Cell(0).rectInParent(), first);
    EXPECT_EQ(Cell(1).rectInParent(), second);
}

TEST_F(LayoutRebuilderTest, ACellDestroyedAtOnceIsSkippedByALayoutOfTheSameFrame) {
    world.RunFrame();
    // Gone before the frame's layout begins, unlike with Destroy, which waits for the end of the
    // frame. The new cell size then sends the grid through its children without it.
    world.engine().DestroyImmediate(Cell(5).gameObject());
    grid.SetCellSize({90, 90});
    world.RunFrame();
    EXPECT_EQ(content.childCount(), kCells - 1);
    // The index now names the cell that followed the destroyed one; its width of 90 shows that the
    // layout carried on beyond the missing cell.
    EXPECT_FLOAT_EQ(Cell(5).rect().width, 90);
}

}  // namespace
