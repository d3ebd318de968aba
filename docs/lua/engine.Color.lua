---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Color
---@field r number Red, 0 to 1.
---@field g number Green, 0 to 1.
---@field b number Blue, 0 to 1.
---@field a number Alpha (opacity), 0 to 1.
---@field white engine.Color Opaque white (1, 1, 1, 1).
---@field black engine.Color Opaque black (0, 0, 0, 1).
---@field clear engine.Color Transparent black (0, 0, 0, 0).
---@overload fun(): engine.Color
---@overload fun(r: number, g: number, b: number): engine.Color
---@overload fun(r: number, g: number, b: number, a: number): engine.Color
engine.Color = {}

---Transparent black, (0, 0, 0, 0).
---
---`New(r: number, g: number, b: number): engine.Color`: An opaque colour; channels 0 to 1.
---
---`New(r: number, g: number, b: number, a: number): engine.Color`: A colour with alpha; channels 0 to 1.
---@return engine.Color
---@overload fun(r: number, g: number, b: number): engine.Color
---@overload fun(r: number, g: number, b: number, a: number): engine.Color
function engine.Color.New() end
