---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectOffset
---@field left integer The left offset.
---@field right integer The right offset.
---@field top integer The top offset.
---@field bottom integer The bottom offset.
---@field horizontal integer left + right.
---@field vertical integer top + bottom.
---@overload fun(): engine.RectOffset
engine.RectOffset = {}

---Offsets of 0 on every side.
---@return engine.RectOffset
function engine.RectOffset.New() end
