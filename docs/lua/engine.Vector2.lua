---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector2
---@field x number The x component.
---@field y number The y component.
---@field magnitude number The vector's length.
---@field zero engine.Vector2 The vector (0, 0).
---@field one engine.Vector2 The vector (1, 1).
---@overload fun(): engine.Vector2
---@overload fun(x: number, y: number): engine.Vector2
engine.Vector2 = {}

---The vector (0, 0).
---
---`New(x: number, y: number): engine.Vector2`: The vector (x, y).
---@return engine.Vector2
---@overload fun(x: number, y: number): engine.Vector2
function engine.Vector2.New() end

---The sum of the two vectors.
---@param other engine.Vector2
---@return engine.Vector2
function engine.Vector2:Add(other) end

---This vector minus the other.
---@param other engine.Vector2
---@return engine.Vector2
function engine.Vector2:Sub(other) end

---The vector times a number.
---@param scale number
---@return engine.Vector2
function engine.Vector2:Mul(scale) end
