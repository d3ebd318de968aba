---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector3
---@field x number
---@field y number
---@field z number
---@field magnitude number
---@overload fun(x: number, y: number, z: number): engine.Vector3
engine.Vector3 = {}

---@param x number
---@param y number
---@param z number
---@return engine.Vector3
function engine.Vector3.New(x, y, z) end

---@param a engine.Vector3
---@param b engine.Vector3
---@return number
function engine.Vector3.Distance(a, b) end
