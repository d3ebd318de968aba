---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector4
---@field x number The x component.
---@field y number The y component.
---@field z number The z component.
---@field w number The w component.
---@overload fun(): engine.Vector4
---@overload fun(x: number, y: number, z: number, w: number): engine.Vector4
engine.Vector4 = {}

---The vector (0, 0, 0, 0).
---
---`New(x: number, y: number, z: number, w: number): engine.Vector4`: The vector (x, y, z, w).
---@return engine.Vector4
---@overload fun(x: number, y: number, z: number, w: number): engine.Vector4
function engine.Vector4.New() end
