---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectTransformUtility
engine.RectTransformUtility = {}

---The point in the rectangle's own space (pivot at the origin, canvas units) under a screen point, or nil when it cannot be mapped.
---@param rect engine.RectTransform
---@param screenPoint engine.Vector2 pixels from the screen's bottom-left corner
---@param cam engine.Camera the camera drawing the rectangle's canvas, or nil for an overlay canvas
---@return engine.Vector2?
function engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, screenPoint, cam) end
