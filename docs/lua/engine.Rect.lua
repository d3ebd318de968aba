---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Rect
---@field x number The left edge.
---@field y number The bottom edge.
---@field width number The width.
---@field height number The height.
---@overload fun(): engine.Rect
---@overload fun(x: number, y: number, width: number, height: number): engine.Rect
engine.Rect = {}

---The empty rectangle at (0, 0).
---
---`New(x: number, y: number, width: number, height: number): engine.Rect`: A rectangle from its lower-left corner and size. `x`: left edge. `y`: bottom edge.
---@return engine.Rect
---@overload fun(x: number, y: number, width: number, height: number): engine.Rect
function engine.Rect.New() end
