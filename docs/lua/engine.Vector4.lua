---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector4
---@field x number
---@field y number
---@field z number
---@field w number
---@overload fun(): engine.Vector4
---@overload fun(x: number, y: number, z: number, w: number): engine.Vector4
engine.Vector4 = {}

---@return engine.Vector4
---@overload fun(x: number, y: number, z: number, w: number): engine.Vector4
function engine.Vector4.New() end
