---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Physics2D
engine.Physics2D = {}

---The topmost enabled collider that holds the world point, or nil.
---@param point engine.Vector2
---@param layerMask integer? bits of the layers searched; nil for all
---@return engine.Collider2D
function engine.Physics2D.OverlapPoint(point, layerMask) end

---The nearest collider a ray meets, or nil.
---@param origin engine.Vector2 the ray's start, world units
---@param direction engine.Vector2 the ray's direction, any length but zero
---@param distance number? how far the ray reaches; nil for no limit
---@param layerMask integer? bits of the layers searched; nil for all
---@return engine.RaycastHit2D?
function engine.Physics2D.Raycast(origin, direction, distance, layerMask) end
