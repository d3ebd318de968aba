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
    b.Class<GridCell>("GridCell").Base<engine::Behaviour>().Field("index", &GridCell::index);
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
        .Method("InitLuaGridView", &GridView::InitLuaGridView, {"dataNum", "ctorFunc", "refreshFunc"})
        .Method("RefreshGridView", &GridView::RefreshGridView)
        .Function("GetCells", [](const GridView& grid) { return grid.GetCells(); })
        .Method("OnGoPreviousPage", &GridView::OnGoPreviousPage)
        .Method("OnGoNextPage", &GridView::OnGoNextPage)
        .Field("gridType", &GridView::gridType)
        .Field("Padding", &GridView::Padding)
        .Field("Spacing", &GridView::Spacing)
        .Field("cellSize", &GridView::cellSize)
        .Field("countInRow", &GridView::countInRow)
        .Field("countInColumn", &GridView::countInColumn)
        .Field("gridRectTransform", &GridView::gridRectTransform)
        .Field("canDrag", &GridView::canDrag)
        .Field("pageMode", &GridView::pageMode)
        .Field("moveTotalTime", &GridView::moveTotalTime)
        .Property("scrollRect", [](const GridView& g) { return g.scrollRect; })
        .Property("cellTemplate", [](const GridView& g) { return g.cellTemplate; })
        .Property("scrollViewSize", [](const GridView& g) { return g.scrollViewSize; })
        .Property("dataCount", [](const GridView& g) { return g.dataCount; })
        .Property("pageCount", [](const GridView& g) { return g.pageCount; })
        .Property("pageSize", [](const GridView& g) { return g.pageSize; })
        .Property("curElementStartIdx", [](const GridView& g) { return g.curElementStartIdx; })
        .Property("curElementEndIdx", [](const GridView& g) { return g.curElementEndIdx; })
        .Property("cellCountInElement", [](const GridView& g) { return g.cellCountInElement; })
        .Property("elementCountOneView", [](const GridView& g) { return g.elementCountOneView; })
        .Property("realCellCount", [](const GridView& g) { return g.realCellCount; })
        .Property("gridMaxWH", [](const GridView& g) { return g.gridMaxWH; })
        .Property("isGridMoving", [](const GridView& g) { return g.isGridMoving; })
        .Property("spareCellCount", [](const GridView& g) { return static_cast<std::int64_t>(g.cellDeathList.size()); })
        .Property("usedCellCount", [](const GridView& g) { return static_cast<std::int64_t>(g.cellUsedDic.size()); })
        .Function("GetCellScriptObject", [](const GridView& g, std::int32_t slot) {
            auto it = g.cellUsedDic.find(slot);
            return it == g.cellUsedDic.end() ? lua::ScriptRef() : it->second.luaSelf;
        }, {"slot"});
}

const lua::BindingRegistrar registrar{"GridView", Bind};

}  // namespace
