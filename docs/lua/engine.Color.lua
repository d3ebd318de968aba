---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Color
---@field r number
---@field g number
---@field b number
---@field a number
---@field white engine.Color
---@field black engine.Color
---@field clear engine.Color
---@overload fun(): engine.Color
---@overload fun(r: number, g: number, b: number): engine.Color
---@overload fun(r: number, g: number, b: number, a: number): engine.Color
engine.Color = {}

---@return engine.Color
---@overload fun(r: number, g: number, b: number): engine.Color
---@overload fun(r: number, g: number, b: number, a: number): engine.Color
function engine.Color.New() end
