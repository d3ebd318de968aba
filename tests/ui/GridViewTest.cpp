// The virtual grid driven as a lobby's script drives it: a real Lua state fills the cells through a
// constructor and a refresh function, the content scrolls by drags through the event system and by
// positions the script sets, and frames run the scroll notifications and page glides.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInput.h"
#include "engine/testing/World.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "tests/runtime/LuaTestSupport.h"
#include "ui/GridView.h"

namespace {

// A 400 x 300 scroll view at the top-left corner of a 1280 x 720 screen (y up: screen y 420 to 720)
// with a content and a template cell anchored at their top-left corners.
std::string Scene(const std::string& gridFields) {
    return R"({"objects": [{"name": "Canvas", "rect": true, "components": [{"type": "Canvas"}], "children": [
      {"name": "Rooms", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [400, 300]},
       "components": [{"type": "GridView", "fields": {)" +
           gridFields + R"(, "gridRectTransform": {"ref": "Canvas/Rooms/Scroll/Content"}}}],
       "children": [
        {"name": "Scroll", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"}, {"type": "ScrollRect",
                         "fields": {"content": {"ref": "Canvas/Rooms/Scroll/Content"}, "inertia": false}}],
         "children": [
          {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 0]},
           "children": [
            {"name": "Cell", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]},
             "components": [{"type": "GridCell"}, {"type": "Image", "fields": {"raycastTarget": false}}],
             "children": [{"name": "Label", "rect": true, "components": [{"type": "Text"}]}]}]}]}]}]}]})";
}

const char* kVertical = R"("gridType": "Vertival", "cellSize": [100, 100], "countInRow": 2)";

// The script side: a constructor that makes a table per cell (with a metatable) and a refresh that
// counts on that table and writes the room's label. check() verifies every active cell and that the
// rows in view show their rooms.
const char* kLobby = R"(
    grid = engine.GameObject.Find("Rooms"):GetComponent("GridView")
    content = engine.GameObject.Find("Content"):GetComponent("RectTransform")
    made, fills, failAt = 0, 0, -1
    Room = {}
    Room.__index = Room
    function Room:Show(cell)
        if cell.index == failAt then error("no data for room " .. cell.index) end
        self.fills = self.fills + 1
        self.label.text = "room " .. cell.index
    end
    function ctor(go)
        made = made + 1
        return setmetatable({go = go, fills = 0, label = go.transform:Find("Label"):GetComponent("Text")}, Room)
    end
    function refresh(self, cell)
        assert(getmetatable(self) == Room, "the cell's own object comes back")
        assert(self.go == cell.gameObject, "the object made for this cell")
        fills = fills + 1
        self:Show(cell)
    end
    function check()
        local active, shown = 0, {}
        for _, cell in ipairs(grid:GetCells()) do
            if cell.gameObject.activeSelf then
                active = active + 1
                local i = cell.index
                local text = cell.transform:Find("Label"):GetComponent("Text").text
                assert(text == "room " .. i, text .. " on the cell of " .. i)
                local p = cell:GetComponent("RectTransform").anchoredPosition
                assert(p.x == (i % 2) * 100 and p.y == -math.floor(i / 2) * 100, "cell " .. i .. " at " .. p.x .. "," .. p.y)
                assert(cell.gameObject.name == "Cell" .. i, cell.gameObject.name)
                shown[i] = true
            end
        end
        local y = content.anchoredPosition.y
        for row = math.floor(y / 100), math.floor((y + 299) / 100) do
            for col = 0, 1 do
                local i = row * 2 + col
                if i < grid.dataCount then assert(shown[i], "room " .. i .. " is in view but not shown at y " .. y) end
            end
        end
        return active
    end
)";

class GridViewTest : public ::testing::Test {
protected:
    void Load(const std::string& gridFields = kVertical) {
        engine::SceneLoader::LoadSceneFromText(Scene(gridFields), "lobby.json");
        world.RunFrame();
        state.OpenLibs();
        lua::BindingRegistry::BindAll(state);
        state.Start();
        state.DoString(kLobby);
        grid = engine::Engine::Current().Find("Rooms")->GetComponent<GridView>();
    }
    double Number(const std::string& expression) { return lua::testing::Eval(state, "return " + expression).AsNumber(); }
    // Sets the content's position from the script and runs the frame that notices it.
    void ScrollTo(float y) {
        state.DoString("content.anchoredPosition = engine.Vector2(0, " + std::to_string(y) + ")");
        world.RunFrame();
    }

    lua::testing::LogRecorder log;
    engine::testing::World world;
    lua::State state;
    GridView* grid = nullptr;
};

TEST_F(GridViewTest, AScriptFillsOnlyTheCellsInViewAndTheyFollowTheScroll) {
    Load();
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    // 300 / 100: four rows in view and two to spare, two cells a row.
    EXPECT_EQ(grid->realCellCount, 12);
    EXPECT_EQ(grid->elementCountOneView, 4);
    EXPECT_EQ(Number("made"), 10) << "rows 0 to 4 at the start";
    EXPECT_EQ(Number("check()"), 10);
    EXPECT_EQ(grid->gridRectTransform->sizeDelta().y, 50000);
    EXPECT_EQ(grid->gridMaxWH, 49700);
    EXPECT_FALSE(grid->cellTemplate->gameObject().activeSelf());

    for (float y : {150.f, 1000.f, 49700.f, 20000.f, 0.f}) {
        ScrollTo(y);
        EXPECT_LE(Number("check()"), 12) << y;  // check() fails when a room in view is not shown
        EXPECT_LE(Number("made"), 12) << "no more cells than slots at " << y;
    }
    EXPECT_LE(grid->GetCells().size(), 12u);
}

TEST_F(GridViewTest, ADragThroughTheEventSystemScrollsTheCells) {
    Load();
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    engine::PointerInput pointer(engine::InputState::Of(world.engine()));
    pointer.Press(200, 500);
    world.RunFrame();
    for (int step = 1; step <= 10; ++step) {
        pointer.Move(200, 500 + 25.f * step);  // up 250 pixels: the list moves on by two and a half rows
        world.RunFrame();
    }
    pointer.Release();
    world.RunFrames(2);
    // The content follows the finger (less the drag threshold the event system waits for).
    const float y = grid->gridRectTransform->anchoredPosition().y;
    EXPECT_GT(y, 200);
    EXPECT_LE(y, 250);
    EXPECT_EQ(grid->curElementStartIdx, 2);
    EXPECT_GE(Number("check()"), 8);
    EXPECT_LE(Number("made"), 12);
}

TEST_F(GridViewTest, ScrollingBackRefillsACellOnlyWhenItsSlotShowedAnotherItemMeanwhile) {
    Load();
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    const double before = Number("fills");
    ScrollTo(150);  // one row on: rows 0 to 5 are still slots of their own
    ScrollTo(0);
    EXPECT_EQ(Number("fills"), before + 2) << "only row 5 was new; rows 0 to 4 kept their cells";
    ScrollTo(1000);
    const double far = Number("fills");
    ScrollTo(0);
    EXPECT_GT(Number("fills"), far) << "the slots of rows 0 to 4 showed rows 10 to 15";
    EXPECT_GE(Number("check()"), 10);
}

TEST_F(GridViewTest, DraggingPastEitherEndGeneratesNoCells) {
    Load();
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    state.DoString("grid.scrollRect.movementType = engine.ScrollRect.MovementType.Unrestricted");
    const double fills = Number("fills");
    ScrollTo(-250);
    EXPECT_EQ(Number("fills"), fills);
    EXPECT_EQ(grid->curElementStartIdx, 0);
    ScrollTo(49700 + 400);
    EXPECT_EQ(Number("fills"), fills);
}

TEST_F(GridViewTest, ReinitialisingPutsCellsInTheSpareListAndTakesThemFirstInTheirOrder) {
    Load();
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    const auto first = grid->GetCells();
    state.DoString("grid:InitLuaGridView(3, ctor, refresh)");
    EXPECT_EQ(grid->realCellCount, 3);
    EXPECT_EQ(Number("check()"), 3);
    EXPECT_EQ(grid->cellDeathList.size(), 7u) << "ten cells, three back in use";
    EXPECT_EQ(grid->GetCells().front(), first.front()) << "the spare list is first in, first out";
    EXPECT_EQ(grid->gridRectTransform->sizeDelta().y, 200);
    state.DoString("grid:InitLuaGridView(1000, ctor, refresh)");
    EXPECT_EQ(Number("made"), 10) << "spare cells are taken before any clone";
    auto again = grid->GetCells();
    std::sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return a.Raw() < b.Raw(); });
    auto firstSorted = first;
    std::sort(firstSorted.begin(), firstSorted.end(), [](const auto& a, const auto& b) { return a.Raw() < b.Raw(); });
    EXPECT_EQ(again, firstSorted);
    // None: every cell spare and inactive.
    state.DoString("grid:InitLuaGridView(0, ctor, refresh)");
    EXPECT_EQ(Number("check()"), 0);
    EXPECT_EQ(grid->cellDeathList.size(), 10u);
}

TEST_F(GridViewTest, TenItemsInRowsOfFiveMakeTwoRows) {
    Load(R"("gridType": "Vertival", "cellSize": [100, 100], "countInRow": 5)");
    state.DoString("grid:InitGridView(10, function(cell) end)");
    EXPECT_EQ(grid->gridRectTransform->sizeDelta().y, 200);
    EXPECT_EQ(grid->gridRectTransform->sizeDelta().x, 500);
    EXPECT_EQ(grid->GetCells().size(), 10u);
}

TEST_F(GridViewTest, AFillFunctionFromAScriptAndTheScriptPairBothRunWhenBothAreSet) {
    Load();
    state.DoString(R"(
        seen = {}
        grid:InitLuaGridView(4, ctor, refresh)
        grid:InitGridView(4, function(cell) seen[#seen + 1] = cell.index end))");
    EXPECT_EQ(Number("#seen"), 4);
    EXPECT_EQ(Number("check()"), 4) << "the script pair stored earlier still fills";
}

TEST_F(GridViewTest, ARefusedOrImpossibleSetupIsAnErrorLineAndNoCells) {
    struct Case {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"("gridType": "Vertival", "cellSize": [100, 0], "countInRow": 2)", "cellSize.y is 0"},
        {R"("gridType": "Horizontal", "cellSize": [0, 100], "countInColumn": 2)", "cellSize.x is 0"},
        {R"("gridType": "Vertival", "cellSize": [100, 100], "countInRow": 0)", "must both be 1 or more"},
        {R"("gridType": "Horizontal", "cellSize": [100, 100], "countInColumn": -3)", "must both be 1 or more"},
    };
    for (const Case& c : cases) {
        Load(c.fields);
        state.DoString("grid:InitLuaGridView(50, ctor, refresh)");
        EXPECT_FALSE(log.Find(engine::LogType::Error, c.error).empty()) << c.fields;
        EXPECT_TRUE(grid->GetCells().empty()) << c.fields;
        EXPECT_EQ(Number("made"), 0) << c.fields;
    }
}

TEST_F(GridViewTest, ANegativeCountIsNoneAndATinyCellStillHasASlot) {
    Load();
    state.DoString("grid:InitLuaGridView(-5, ctor, refresh)");
    EXPECT_EQ(grid->dataCount, 0);
    EXPECT_TRUE(grid->GetCells().empty());
    Load(R"("gridType": "Vertival", "cellSize": [100, 0.5], "countInRow": 1)");
    state.DoString("grid:InitLuaGridView(3, ctor, refresh)");
    EXPECT_GE(grid->realCellCount, 1);
    ASSERT_FALSE(grid->GetCells().empty());
    EXPECT_TRUE(grid->GetCells().front()->gameObject().activeSelf());
}

TEST_F(GridViewTest, WithoutAScrollViewOrATemplateTheGridLogsAndShowsNothing) {
    Load();
    engine::GameObject* scroll = world.engine().Find("Scroll");
    scroll->SetActive(false);
    state.DoString("grid:InitLuaGridView(10, ctor, refresh)");
    EXPECT_EQ(log.Find(engine::LogType::Error, "scrollRect is null.").size(), 1u);
    scroll->SetActive(true);
    world.engine().Find("Cell")->SetActive(false);
    state.DoString("grid:InitLuaGridView(10, ctor, refresh)");
    EXPECT_EQ(log.Find(engine::LogType::Error, "cellTemplate is null.").size(), 1u);
    EXPECT_TRUE(grid->GetCells().empty());
}

TEST_F(GridViewTest, AScriptErrorInAFillLeavesNoStaleCellOnceTheScriptIsMended) {
    Load();
    state.DoString("failAt = 3");
    EXPECT_THROW(state.DoString("grid:InitLuaGridView(1000, ctor, refresh)"), lua::ScriptError);
    EXPECT_EQ(grid->curElementEndIdx, 0) << "the failed pass was not recorded";
    state.DoString("failAt = -1");
    state.DoString("grid:RefreshGridView()");
    EXPECT_EQ(Number("check()"), 10);
}

TEST_F(GridViewTest, AFailingConstructorLeavesNoHalfMadeCell) {
    Load();
    state.DoString(R"(
        broken = true
        function failingCtor(go) if broken then error("no room object") end return ctor(go) end)");
    const std::size_t objects = world.engine().ObjectCount();
    EXPECT_THROW(state.DoString("grid:InitLuaGridView(1000, failingCtor, refresh)"), lua::ScriptError);
    world.RunFrame();
    EXPECT_EQ(world.engine().ObjectCount(), objects) << "the clone without its script object is gone";
    EXPECT_TRUE(grid->GetCells().empty());
    state.DoString("broken = false; grid:RefreshGridView()");
    EXPECT_EQ(Number("check()"), 10);
    EXPECT_EQ(Number("made"), 10);
}

TEST_F(GridViewTest, PageGlidesMoveByAPageInTheGlideTimeAndReaimWithoutRestartingTheClock) {
    Load(R"("gridType": "Vertival", "cellSize": [100, 100], "countInRow": 2, "countInColumn": 3, "pageMode": true)");
    state.DoString("grid:InitLuaGridView(60, ctor, refresh)");
    EXPECT_EQ(grid->pageCount, 10);
    EXPECT_EQ(grid->pageSize, (engine::Vector2{200, 300}));
    state.DoString("grid:OnGoNextPage()");
    EXPECT_TRUE(grid->isGridMoving);
    world.RunFor(0.35);
    const float halfway = grid->gridRectTransform->anchoredPosition().y;
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 300);
    world.RunFor(0.5);
    EXPECT_FALSE(grid->isGridMoving);
    EXPECT_EQ(grid->gridRectTransform->anchoredPosition().y, 300);
    EXPECT_EQ(grid->curElementStartIdx, 1);
    EXPECT_GE(Number("check()"), 6);

    // A second glide started during a first re-aims at its target and keeps the first one's clock.
    state.DoString("grid:OnGoNextPage()");
    world.RunFor(0.3);
    const float passed = grid->movePassTime;
    state.DoString("grid:OnGoPreviousPage()");
    EXPECT_EQ(grid->movePassTime, passed);
    EXPECT_EQ(grid->gridAnchorRealTarget, (engine::Vector3{0, 0, 0}));
    world.RunFor(0.6);
    EXPECT_FALSE(grid->isGridMoving);
    EXPECT_EQ(grid->gridRectTransform->anchoredPosition().y, 0);
}

TEST_F(GridViewTest, TheHostCallbackFillsCellsTooAndAHorizontalGridLaysOutColumns) {
    Load(R"("gridType": "Horizontal", "cellSize": [100, 100], "countInColumn": 3, "Spacing": [10, 5],
           "Padding": {"left": 7, "top": 4})");
    std::vector<int> filled;
    grid->InitGridView(30, [&](GridCell& cell) { filled.push_back(cell.index); });
    // 400 wide: ceil(399 / 99.001) = 5 columns in view, two to spare.
    EXPECT_EQ(grid->realCellCount, 21);
    EXPECT_FALSE(filled.empty());
    const GridCell* cell4 = nullptr;
    for (const auto& c : grid->GetCells())
        if (c->index == 4) cell4 = c.TryGet();
    ASSERT_NE(cell4, nullptr);
    // Item 4 is in column 1, row 1.
    EXPECT_EQ(static_cast<engine::RectTransform&>(cell4->transform()).anchoredPosition(), (engine::Vector2{7 + 110, -(4 + 105)}));
    EXPECT_EQ(grid->gridRectTransform->sizeDelta().x, 100 * 10 + 7 + 10 * 9);
    EXPECT_TRUE(grid->scrollRect->horizontal);
    EXPECT_FALSE(grid->scrollRect->vertical);
}

}  // namespace
