#pragma once
// A long list or grid of data items in a scroll view, shown with a bounded number of cell objects:
// clones of one template cell, moved and filled again for the items that scroll into view. The grid
// does not know the data: for every cell given a new data index it calls its owner back, through a
// host callback (InitGridView) or a pair of script functions (InitLuaGridView: a constructor whose
// result is the cell's script object, and a refresh function given that object and the cell).
//
// The grid scrolls along one axis (GridType) in units called elements: a row (Vertival), a column
// (Horizontal) or, in page mode, a page of countInRow x countInColumn cells. The content rectangle
// and the cells are anchored and pivoted at their top-left corners, the template a child of the
// content: cells sit at x >= 0 and y <= 0.
//
// Scene files name it "GridView", with the fields gridType ("Horizontal", "Vertival"), Padding
// ({"left", "right", "top", "bottom"}), Spacing, cellSize, countInRow, countInColumn,
// gridRectTransform (a reference to the content's RectTransform) and pageMode. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/ScrollRect.h"
#include "runtime/Function.h"
#include "runtime/ScriptRef.h"
#include "ui/GridCell.h"
#include "ui/GridType.h"

namespace engine {
class CloneMap;
class FieldReader;
}  // namespace engine

class GridView : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("GridView")

    // A cell slot in use or spare: the cell and the script object its constructor returned (none in
    // callback mode), kept as that very script value.
    struct GridCellData {
        engine::Handle<GridCell> cell;
        lua::ScriptRef luaSelf;
    };
    // Fills one cell for its (new) index.
    using SetCellInfo = std::function<void(GridCell&)>;

    // Configuration (the scene's).
    GridType gridType = GridType::Horizontal;
    engine::RectOffset Padding;
    engine::Vector2 Spacing;
    engine::Vector2 cellSize;
    std::int32_t countInRow = 1;
    std::int32_t countInColumn = 1;
    engine::Handle<engine::RectTransform> gridRectTransform;
    // When false, the scroll view loses its content at initialisation, so it cannot be dragged.
    bool canDrag = true;
    bool pageMode = false;
    // Seconds a page glide takes.
    float moveTotalTime = 0.7f;

    // Found at the first initialisation.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<GridCell> cellTemplate;
    engine::Vector2 scrollViewSize;

    // State.
    std::int32_t dataCount = 0;
    std::int32_t pageCount = 0;
    engine::Vector2 pageSize;
    std::int32_t curElementStartIdx = 0;
    std::int32_t curElementEndIdx = 0;
    std::int32_t cellCountInElement = 0;
    std::int32_t elementCountOneView = 0;
    std::int32_t realCellCount = 0;
    std::int32_t gridMaxWH = 0;
    std::vector<engine::Handle<GridCell>> cellList;
    std::map<std::int32_t, GridCellData> cellUsedDic;
    std::deque<GridCellData> cellDeathList;
    SetCellInfo delegateSetCellInfo;
    lua::Function luaFuncSetCellInfo;
    lua::Function luaFuncCtor;
    bool isGridMoving = false;
    engine::Vector3 movingTarget;
    engine::Vector3 gridAnchorRealTarget;
    float movePassTime = 0;

    // Initialises the grid for `dataNum` items (below 0: none) filled by `action`, sizes the content
    // and shows the cells for the start. Logs an error and changes nothing without a scroll view or an
    // active template cell, or when the cell size along the scroll axis is not above 0 or a count per
    // row or column is below 1. A fill that throws goes on to the caller; the cells it did not reach are
    // filled at the next refresh.
    void InitGridView(std::int32_t dataNum, SetCellInfo action);
    // The same with script functions: ctorFunc(cellObject) makes a cell's script object, and
    // refreshFunc(luaSelf, cell) fills the cell. Script errors go on to the caller.
    void InitLuaGridView(std::int32_t dataNum, lua::Function ctorFunc, lua::Function refreshFunc);
    // Shows the cells for the content's current position.
    void RefreshGridView();
    // Every cell taken into use since the last initialisation, in the order taken.
    const std::vector<engine::Handle<GridCell>>& GetCells() const { return cellList; }
    // Glide one page back or forward (moveTotalTime seconds).
    void OnGoPreviousPage();
    void OnGoNextPage();
    // The scroll view's value-changed handler: new cells when the first shown element changed.
    void ScrollViewDidScroll();

    static void ReadFields(GridView& grid, engine::FieldReader& fields);
    static void CopyFields(const GridView& from, GridView& to, const engine::CloneMap& map);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Range {
        std::int32_t first = 0;
        std::int32_t last = 0;
    };
    // Steps 1 to 6 of an initialisation; false when it was refused.
    bool Initialise();
    bool CheckSettings() const;
    void CalculateViewSize();
    Range CalculateIndex();
    void GenerateCell(Range range);
    GridCellData TakeCell();
    void PlaceCell(GridCell& cell, std::int32_t d);
    void StartGlide(engine::Vector3 target);
    engine::RectTransform* Content() const { return gridRectTransform.TryGet(); }

    std::uint64_t _scrollListener = 0;
};
