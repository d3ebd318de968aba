---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector3
---@field x number
---@field y number
---@field z number
---@field magnitude number
---@field zero engine.Vector3
---@field one engine.Vector3
---@overload fun(): engine.Vector3
---@overload fun(x: number, y: number): engine.Vector3
---@overload fun(x: number, y: number, z: number): engine.Vector3
engine.Vector3 = {}

---@return engine.Vector3
---@overload fun(x: number, y: number): engine.Vector3
---@overload fun(x: number, y: number, z: number): engine.Vector3
function engine.Vector3.New() end

---@param a engine.Vector3
---@param b engine.Vector3
---@return number
function engine.Vector3.Distance(a, b) end

---@param other engine.Vector3
---@return engine.Vector3
function engine.Vector3:Add(other) end

---@param other engine.Vector3
---@return engine.Vector3
function engine.Vector3:Sub(other) end

---@param scale number
---@return engine.Vector3
function engine.Vector3:Mul(scale) end
