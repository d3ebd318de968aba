---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Physics2DRaycaster : engine.Behaviour
---@field eventMask integer
engine.Physics2DRaycaster = {}

---@param screenPoint engine.Vector2
---@return engine.Vector2?
function engine.Physics2DRaycaster:ScreenToWorldPoint(screenPoint) end
