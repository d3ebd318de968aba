---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Collider2D : engine.Behaviour
---@field offset engine.Vector2
---@field isTrigger boolean
---@field bounds engine.Rect
engine.Collider2D = {}

---@param point engine.Vector2
---@return boolean
function engine.Collider2D:OverlapPoint(point) end
