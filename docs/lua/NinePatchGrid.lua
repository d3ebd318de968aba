---@meta
-- Generated from the runtime's bindings; do not edit.

---@class NinePatchGrid : engine.Behaviour
NinePatchGrid = {}

---Takes the object's grid layout, sets its cell size to `originCellSize` and keeps both values for RefreshCellSize.
---@param originCellSize engine.Vector2 the size one cell alone has
---@param maxSplitLevel integer most cells a side; beyond it cells keep their size
function NinePatchGrid:Init(originCellSize, maxSplitLevel) end

---Resizes the grid's cells so that `cellNum` cells fill the square of one: ceil(sqrt(cellNum)) a side; nothing before Init or below 1.
---@param cellNum integer how many cells the grid shows
function NinePatchGrid:RefreshCellSize(cellNum) end
