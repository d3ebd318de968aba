---@meta
-- Generated from the runtime's bindings; do not edit.

---@class NinePatchGrid : engine.Behaviour
NinePatchGrid = {}

---@param originCellSize engine.Vector2
---@param maxSplitLevel integer
function NinePatchGrid:Init(originCellSize, maxSplitLevel) end

---@param cellNum integer
function NinePatchGrid:RefreshCellSize(cellNum) end
