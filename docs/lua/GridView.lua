---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridView : engine.Behaviour
---@field gridType GridType
---@field Padding engine.RectOffset
---@field Spacing engine.Vector2
---@field cellSize engine.Vector2
---@field countInRow integer
---@field countInColumn integer
---@field gridRectTransform engine.RectTransform
---@field canDrag boolean
---@field pageMode boolean
---@field moveTotalTime number
---@field scrollRect engine.ScrollRect
---@field cellTemplate GridCell
---@field scrollViewSize engine.Vector2
---@field dataCount integer
---@field pageCount integer
---@field pageSize engine.Vector2
---@field curElementStartIdx integer
---@field curElementEndIdx integer
---@field cellCountInElement integer
---@field elementCountOneView integer
---@field realCellCount integer
---@field gridMaxWH integer
---@field isGridMoving boolean
---@field spareCellCount integer
---@field usedCellCount integer
GridView = {}

---@param dataNum integer
---@param action fun(arg1: GridCell)
function GridView:InitGridView(dataNum, action) end

---@param dataNum integer
---@param ctorFunc function
---@param refreshFunc function
function GridView:InitLuaGridView(dataNum, ctorFunc, refreshFunc) end

function GridView:RefreshGridView() end

---@return GridCell[]
function GridView:GetCells() end

function GridView:OnGoPreviousPage() end

function GridView:OnGoNextPage() end

---@param slot integer
---@return any
function GridView:GetCellScriptObject(slot) end
