---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridView : engine.Behaviour
---@field gridType GridType The scroll axis: Horizontal scrolls columns, Vertival rows (GridType).
---@field Padding engine.RectOffset Space kept free around the cells inside the content (engine.RectOffset).
---@field Spacing engine.Vector2 The gap between cells, across and down.
---@field cellSize engine.Vector2 Every cell's width and height.
---@field countInRow integer Cells in a row (a page's width in page mode).
---@field countInColumn integer Cells in a column (a page's height in page mode).
---@field gridRectTransform engine.RectTransform The content rectangle the cells sit in.
---@field canDrag boolean When false, the scroll view loses its content at initialisation, so it cannot be dragged.
---@field pageMode boolean Whether the grid scrolls by pages of countInRow x countInColumn cells.
---@field moveTotalTime number Seconds a page glide takes.
---@field scrollRect engine.ScrollRect The scroll view found at the first initialisation, or nil.
---@field cellTemplate GridCell The template cell cloned for the cells, found at the first initialisation, or nil.
---@field scrollViewSize engine.Vector2 The scroll view's size, in UI units.
---@field dataCount integer How many data items the grid shows.
---@field pageCount integer How many pages the items fill (page mode).
---@field pageSize engine.Vector2 One page's size, in UI units.
---@field curElementStartIdx integer The first element (row, column or page) in view.
---@field curElementEndIdx integer The last element (row, column or page) in view.
---@field cellCountInElement integer Cells in one element: a row, a column or a page.
---@field elementCountOneView integer Elements the view shows at once.
---@field realCellCount integer How many cell objects the grid keeps alive at most.
---@field gridMaxWH integer How far the content can scroll along its axis, in UI units.
---@field isGridMoving boolean Whether a page glide is under way.
---@field spareCellCount integer Cell objects kept for reuse, not showing an item.
---@field usedCellCount integer Cell objects showing an item.
GridView = {}

---Initialises the grid for `dataNum` items, sizes the content and fills the cells in view through `action`(cell); logs an error and changes nothing without a scroll view or an active template cell.
---@param dataNum integer how many data items; below 0 is none
---@param action fun(arg1: GridCell) host function filling a cell for its index
function GridView:InitGridView(dataNum, action) end

---The same with script functions: ctorFunc(cellObject) makes a cell's script object, refreshFunc(luaSelf, cell) fills the cell for its index.
---@param dataNum integer how many data items; below 0 is none
---@param ctorFunc function function(cellObject) returning the cell's script object
---@param refreshFunc function function(luaSelf, cell) filling the cell
function GridView:InitLuaGridView(dataNum, ctorFunc, refreshFunc) end

---Fills the cells again for the content's current position.
function GridView:RefreshGridView() end

---Every cell taken into use since the last initialisation, in the order taken.
---@return GridCell[]
function GridView:GetCells() end

---Glides one page back over moveTotalTime seconds (page mode).
function GridView:OnGoPreviousPage() end

---Glides one page forward over moveTotalTime seconds (page mode).
function GridView:OnGoNextPage() end

---The script object the constructor returned for the cell in that slot, or nil.
---@param slot integer the data index the cell shows
---@return any
function GridView:GetCellScriptObject(slot) end
