// Grids: a group 330 x 330 (its own space from -165 to 165), padding 10, cells 100 x 100 spaced 5,
// seven children. Cell (column c, row r) counted from the upper left starts 10 + 105 c from the left
// edge and 10 + 105 r from the top: its rectangle is (-155 + 105 c, 55 - 105 r, 100, 100).

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/LayoutTestSupport.h"

using engine::GridLayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::testing::ExpectRect;
using Corner = GridLayoutGroup::Corner;
using Constraint = GridLayoutGroup::Constraint;

namespace {

class GridLayoutGroupTest : public ::testing::Test, protected engine::testing::LayoutWorld {
protected:
    std::vector<RectTransform*> cells;
    GridLayoutGroup& MakeGrid(const std::string& name, int count = 7) {
        RectTransform& root = Root(name, {330, 330});
        auto& grid = root.gameObject().AddComponent<GridLayoutGroup>();
        grid.SetPadding({10, 10, 10, 10});
        grid.SetCellSize({100, 100});
        grid.SetSpacing({5, 5});
        cells.clear();
        for (int i = 0; i < count; ++i) cells.push_back(&Child(root, "Cell" + std::to_string(i)));
        return grid;
    }
    static Rect Cell(int column, int row) {
        return {-155 + 105 * static_cast<float>(column), 55 - 105 * static_cast<float>(row), 100, 100};
    }
};

TEST_F(GridLayoutGroupTest, StartCornerStartAxisAndConstraintPlaceTheCells) {
    const struct {
        const char* name;
        std::function<void(GridLayoutGroup&)> set;
        int cell;
        Rect expected;
    } cases[] = {
        // Flexible: three columns fit, (330 - 20 + 5) / 105 = 3.
        {"flexible, fifth cell", [](GridLayoutGroup&) {}, 4, Cell(1, 1)},
        {"flexible, seventh cell", [](GridLayoutGroup&) {}, 6, Cell(0, 2)},
        {"upper right corner", [](GridLayoutGroup& g) { g.SetStartCorner(Corner::UpperRight); }, 0, Cell(2, 0)},
        {"lower left corner", [](GridLayoutGroup& g) { g.SetStartCorner(Corner::LowerLeft); }, 0, Cell(0, 2)},
        {"lower right corner", [](GridLayoutGroup& g) { g.SetStartCorner(Corner::LowerRight); }, 1, Cell(1, 2)},
        {"columns first", [](GridLayoutGroup& g) { g.SetStartAxis(GridLayoutGroup::Axis::Vertical); }, 1, Cell(0, 1)},
        {"two columns",
         [](GridLayoutGroup& g) {
             g.SetConstraint(Constraint::FixedColumnCount);
             g.SetConstraintCount(2);
         },
         5, Cell(1, 2)},
        // Two rows of four: the fourth column reaches past the right padding.
        {"two rows",
         [](GridLayoutGroup& g) {
             g.SetConstraint(Constraint::FixedRowCount);
             g.SetConstraintCount(2);
         },
         3, Cell(3, 0)},
        // Two columns by four rows need 205 x 415: centred, the grid starts 52.5 further right and
        // 52.5 higher (it overflows the 330).
        {"two columns centred",
         [](GridLayoutGroup& g) {
             g.SetConstraint(Constraint::FixedColumnCount);
             g.SetConstraintCount(2);
             g.SetChildAlignment(engine::TextAnchor::MiddleCenter);
         },
         0, Rect{-102.5f, 107.5f, 100, 100}},
    };
    for (const auto& c : cases) {
        GridLayoutGroup& grid = MakeGrid(c.name);
        c.set(grid);
        Layout();
        ExpectRect(cells[static_cast<std::size_t>(c.cell)]->rectInParent(), c.expected, c.name);
    }
}

TEST_F(GridLayoutGroupTest, PreferredSizesFollowTheConstraint) {
    const struct {
        Constraint constraint;
        int count;
        float minWidth, preferredWidth, height;
    } cases[] = {
        // Flexible: at least one column, ideally ceil(sqrt(7)) = 3; three fit 330, so three rows.
        {Constraint::Flexible, 0, 120, 330, 330},
        {Constraint::FixedColumnCount, 2, 225, 225, 435},  // 20 + 2 * 105 - 5; ceil(7 / 2) = 4 rows
        {Constraint::FixedRowCount, 2, 435, 435, 225},     // ceil(7 / 2) = 4 columns
    };
    for (const auto& c : cases) {
        GridLayoutGroup& grid = MakeGrid("Grid");
        grid.SetConstraint(c.constraint);
        if (c.count) grid.SetConstraintCount(c.count);
        Layout();
        EXPECT_FLOAT_EQ(grid.minWidth(), c.minWidth);
        EXPECT_FLOAT_EQ(grid.preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(grid.minHeight(), c.height);
        EXPECT_FLOAT_EQ(grid.preferredHeight(), c.height);
    }
}

TEST_F(GridLayoutGroupTest, CellsTakeTheCellSizeWhateverTheyAskFor) {
    GridLayoutGroup& grid = MakeGrid("Grid", 2);
    RectTransform& big = Element(static_cast<RectTransform&>(grid.transform()), "Big", {500, 500});
    Layout();
    EXPECT_EQ(big.rect().size(), (engine::Vector2{100, 100}));
    ExpectRect(big.rectInParent(), Cell(2, 0), "the third cell");
    cells[1]->SetSizeDelta({7, 7});  // someone else resizes a driven cell: it goes back
    Layout();
    EXPECT_EQ(cells[1]->rect().size(), (engine::Vector2{100, 100}));
    ExpectRect(cells[1]->rectInParent(), Cell(1, 0), "back in its place");
}

}  // namespace

namespace {

// Values a file may hold but no layout means: the counts and sums stay in range, the cells get a place.
TEST_F(GridLayoutGroupTest, AbsurdSizesAndPaddingsLeaveTheCountsInRange) {
    GridLayoutGroup& grid = MakeGrid("Grid", 3);
    grid.SetCellSize({1e-30f, 1e-30f});
    grid.SetPadding({2000000000, 2000000000, 2000000000, 2000000000});
    Layout();
    EXPECT_EQ(grid.padding().horizontal(), INT_MAX);
    for (RectTransform* cell : cells) EXPECT_EQ(cell->rect().width, 1e-30f);
}

}  // namespace
