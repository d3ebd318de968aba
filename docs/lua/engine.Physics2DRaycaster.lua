---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Physics2DRaycaster : engine.Behaviour
---@field eventMask integer Bits of the layers whose colliders the pointer reaches through this camera.
engine.Physics2DRaycaster = {}

---The world point the camera shows at a screen point, or nil outside its view or without a camera.
---@param screenPoint engine.Vector2 screen pixels from the bottom-left corner
---@return engine.Vector2?
function engine.Physics2DRaycaster:ScreenToWorldPoint(screenPoint) end
