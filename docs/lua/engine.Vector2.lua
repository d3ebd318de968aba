---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector2
---@field x number
---@field y number
---@field magnitude number
---@overload fun(x: number, y: number): engine.Vector2
engine.Vector2 = {}

---@param x number
---@param y number
---@return engine.Vector2
function engine.Vector2.New(x, y) end
