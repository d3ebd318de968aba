---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Physics2D
engine.Physics2D = {}

---@param point engine.Vector2
---@param layerMask integer?
---@return engine.Collider2D
function engine.Physics2D.OverlapPoint(point, layerMask) end

---@param origin engine.Vector2
---@param direction engine.Vector2
---@param distance number?
---@param layerMask integer?
---@return engine.RaycastHit2D?
function engine.Physics2D.Raycast(origin, direction, distance, layerMask) end
