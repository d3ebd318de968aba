---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Collider2D : engine.Behaviour
---@field offset engine.Vector2 The shape's centre relative to the object's position, scaled with it.
---@field isTrigger boolean Marks the collider as a trigger (kept from scene files; queries hit it all the same).
---@field bounds engine.Rect The shape's bounding box in the world.
engine.Collider2D = {}

---Whether the world point lies inside the shape, its edge included.
---@param point engine.Vector2
---@return boolean
function engine.Collider2D:OverlapPoint(point) end
