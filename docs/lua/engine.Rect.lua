---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Rect
---@field x number The left edge.
---@field y number The bottom edge.
---@field width number The width.
---@field height number The height.
---@overload fun(): engine.Rect
engine.Rect = {}

---The empty rectangle at (0, 0).
---@return engine.Rect
function engine.Rect.New() end
