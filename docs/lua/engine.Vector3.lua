---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector3
---@field x number The x component.
---@field y number The y component.
---@field z number The z component.
---@field magnitude number The vector's length.
---@field zero engine.Vector3 The vector (0, 0, 0).
---@field one engine.Vector3 The vector (1, 1, 1).
---@overload fun(): engine.Vector3
---@overload fun(x: number, y: number): engine.Vector3
---@overload fun(x: number, y: number, z: number): engine.Vector3
engine.Vector3 = {}

---The vector (0, 0, 0).
---
---`New(x: number, y: number): engine.Vector3`: The vector (x, y, 0).
---
---`New(x: number, y: number, z: number): engine.Vector3`: The vector (x, y, z).
---@return engine.Vector3
---@overload fun(x: number, y: number): engine.Vector3
---@overload fun(x: number, y: number, z: number): engine.Vector3
function engine.Vector3.New() end

---The distance between two points.
---@param a engine.Vector3
---@param b engine.Vector3
---@return number
function engine.Vector3.Distance(a, b) end

---The sum of the two vectors.
---@param other engine.Vector3
---@return engine.Vector3
function engine.Vector3:Add(other) end

---This vector minus the other.
---@param other engine.Vector3
---@return engine.Vector3
function engine.Vector3:Sub(other) end

---The vector times a number.
---@param scale number
---@return engine.Vector3
function engine.Vector3:Mul(scale) end
