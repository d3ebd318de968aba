// GridView, GridCell and GridType as scripts see them: the grid's initialisations (with a fill
// function, or with a constructor and a refresh function), refresh, cells and page glides, its
// settings, and its state to read. GetCells gives a table of the cells as they are at the call.

#include <functional>
#include <vector>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "ui/GridCell.h"
#include "ui/GridView.h"

namespace {

using engine::Handle;

void Bind(lua::Binder& b) {
    b.Enum<GridType>("GridType");
    b.Class<GridCell>("GridCell").Base<engine::Behaviour>().Field("index", &GridCell::index)
        .Doc("The data index the cell shows now; -1 while it is spare.");
    b.Class<GridView>("GridView")
        .Base<engine::Behaviour>()
        .Function(
            "InitGridView",
            [](GridView& grid, std::int32_t dataNum, std::function<void(GridCell*)> action) {
                GridView::SetCellInfo fill;
                if (action) fill = [action = std::move(action)](GridCell& cell) { action(&cell); };
                grid.InitGridView(dataNum, std::move(fill));
            },
            {"dataNum", "action"})
        .Doc("Initialises the grid for `dataNum` items, sizes the content and fills the cells in view through "
             "`action`(cell); logs an error and changes nothing without a scroll view or an active template cell.",
             {{"dataNum", "how many data items; below 0 is none"},
              {"action", "host function filling a cell for its index"}})
        .Method("InitLuaGridView", &GridView::InitLuaGridView, {"dataNum", "ctorFunc", "refreshFunc"})
        .Doc("The same with script functions: ctorFunc(cellObject) makes a cell's script object, "
             "refreshFunc(luaSelf, cell) fills the cell for its index.",
             {{"dataNum", "how many data items; below 0 is none"},
              {"ctorFunc", "function(cellObject) returning the cell's script object"},
              {"refreshFunc", "function(luaSelf, cell) filling the cell"}})
        .Method("RefreshGridView", &GridView::RefreshGridView)
        .Doc("Fills the cells again for the content's current position.")
        .Function("GetCells", [](const GridView& grid) { return grid.GetCells(); })
        .Doc("Every cell taken into use since the last initialisation, in the order taken.")
        .Method("OnGoPreviousPage", &GridView::OnGoPreviousPage)
        .Doc("Glides one page back over moveTotalTime seconds (page mode).")
        .Method("OnGoNextPage", &GridView::OnGoNextPage)
        .Doc("Glides one page forward over moveTotalTime seconds (page mode).")
        .Field("gridType", &GridView::gridType)
        .Doc("The scroll axis: Horizontal scrolls columns, Vertival rows (GridType).")
        .Field("Padding", &GridView::Padding)
        .Doc("Space kept free around the cells inside the content (engine.RectOffset).")
        .Field("Spacing", &GridView::Spacing)
        .Doc("The gap between cells, across and down.")
        .Field("cellSize", &GridView::cellSize)
        .Doc("Every cell's width and height.")
        .Field("countInRow", &GridView::countInRow)
        .Doc("Cells in a row (a page's width in page mode).")
        .Field("countInColumn", &GridView::countInColumn)
        .Doc("Cells in a column (a page's height in page mode).")
        .Field("gridRectTransform", &GridView::gridRectTransform)
        .Doc("The content rectangle the cells sit in.")
        .Field("canDrag", &GridView::canDrag)
        .Doc("When false, the scroll view loses its content at initialisation, so it cannot be dragged.")
        .Field("pageMode", &GridView::pageMode)
        .Doc("Whether the grid scrolls by pages of countInRow x countInColumn cells.")
        .Field("moveTotalTime", &GridView::moveTotalTime)
        .Doc("Seconds a page glide takes.")
        .Property("scrollRect", [](const GridView& g) { return g.scrollRect; })
        .Doc("The scroll view found at the first initialisation, or nil.")
        .Property("cellTemplate", [](const GridView& g) { return g.cellTemplate; })
        .Doc("The template cell cloned for the cells, found at the first initialisation, or nil.")
        .Property("scrollViewSize", [](const GridView& g) { return g.scrollViewSize; })
        .Doc("The scroll view's size, in UI units.")
        .Property("dataCount", [](const GridView& g) { return g.dataCount; })
        .Doc("How many data items the grid shows.")
        .Property("pageCount", [](const GridView& g) { return g.pageCount; })
        .Doc("How many pages the items fill (page mode).")
        .Property("pageSize", [](const GridView& g) { return g.pageSize; })
        .Doc("One page's size, in UI units.")
        .Property("curElementStartIdx", [](const GridView& g) { return g.curElementStartIdx; })
        .Doc("The first element (row, column or page) in view.")
        .Property("curElementEndIdx", [](const GridView& g) { return g.curElementEndIdx; })
        .Doc("The last element (row, column or page) in view.")
        .Property("cellCountInElement", [](const GridView& g) { return g.cellCountInElement; })
        .Doc("Cells in one element: a row, a column or a page.")
        .Property("elementCountOneView", [](const GridView& g) { return g.elementCountOneView; })
        .Doc("Elements the view shows at once.")
        .Property("realCellCount", [](const GridView& g) { return g.realCellCount; })
        .Doc("How many cell objects the grid keeps alive at most.")
        .Property("gridMaxWH", [](const GridView& g) { return g.gridMaxWH; })
        .Doc("How far the content can scroll along its axis, in UI units.")
        .Property("isGridMoving", [](const GridView& g) { return g.isGridMoving; })
        .Doc("Whether a page glide is under way.")
        .Property("spareCellCount", [](const GridView& g) { return static_cast<std::int64_t>(g.cellDeathList.size()); })
        .Doc("Cell objects kept for reuse, not showing an item.")
        .Property("usedCellCount", [](const GridView& g) { return static_cast<std::int64_t>(g.cellUsedDic.size()); })
        .Doc("Cell objects showing an item.")
        .Function("GetCellScriptObject", [](const GridView& g, std::int32_t slot) {
            auto it = g.cellUsedDic.find(slot);
            return it == g.cellUsedDic.end() ? lua::ScriptRef() : it->second.luaSelf;
        }, {"slot"})
        .Doc("The script object the constructor returned for the cell in that slot, or nil.",
             {{"slot", "the data index the cell shows"}});
}

const lua::BindingRegistrar registrar{"GridView", Bind};

}  // namespace
