---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Color
---@field r number
---@field g number
---@field b number
---@field a number
---@overload fun(r: number, g: number, b: number, a: number): engine.Color
engine.Color = {}

---@param r number
---@param g number
---@param b number
---@param a number
---@return engine.Color
function engine.Color.New(r, g, b, a) end
