---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Rect
---@field x number
---@field y number
---@field width number
---@field height number
---@overload fun(): engine.Rect
---@overload fun(x: number, y: number, width: number, height: number): engine.Rect
engine.Rect = {}

---@return engine.Rect
---@overload fun(x: number, y: number, width: number, height: number): engine.Rect
function engine.Rect.New() end
