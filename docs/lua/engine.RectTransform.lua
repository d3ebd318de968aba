---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectTransform : engine.Transform
---@field anchorMin engine.Vector2
---@field anchorMax engine.Vector2
---@field pivot engine.Vector2
---@field anchoredPosition engine.Vector2
---@field anchoredPosition3D engine.Vector3
---@field sizeDelta engine.Vector2
---@field rect engine.Rect
---@field offsetMin engine.Vector2
---@field offsetMax engine.Vector2
engine.RectTransform = {}

---@param axis engine.RectTransform.Axis
---@param size number
function engine.RectTransform:SetSizeWithCurrentAnchors(axis, size) end

---@param edge engine.RectTransform.Edge
---@param inset number
---@param size number
function engine.RectTransform:SetInsetAndSizeFromParentEdge(edge, inset, size) end

---@return engine.Vector3[]
function engine.RectTransform:GetLocalCorners() end

---@return engine.Vector3[]
function engine.RectTransform:GetWorldCorners() end
