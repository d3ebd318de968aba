---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectTransformUtility
engine.RectTransformUtility = {}

---@param rect engine.RectTransform
---@param screenPoint engine.Vector2
---@param cam engine.Camera
---@return engine.Vector2?
function engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, screenPoint, cam) end
