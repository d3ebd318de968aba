---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Vector2
---@field x number
---@field y number
---@field magnitude number
---@field zero engine.Vector2
---@field one engine.Vector2
---@overload fun(): engine.Vector2
---@overload fun(x: number, y: number): engine.Vector2
engine.Vector2 = {}

---@return engine.Vector2
---@overload fun(x: number, y: number): engine.Vector2
function engine.Vector2.New() end

---@param other engine.Vector2
---@return engine.Vector2
function engine.Vector2:Add(other) end

---@param other engine.Vector2
---@return engine.Vector2
function engine.Vector2:Sub(other) end

---@param scale number
---@return engine.Vector2
function engine.Vector2:Mul(scale) end
