---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectTransform : engine.Transform
---@field anchorMin engine.Vector2 The lower-left anchor, in fractions of the parent's rectangle.
---@field anchorMax engine.Vector2 The upper-right anchor, in fractions of the parent's rectangle.
---@field pivot engine.Vector2 The point the rectangle is placed, scaled and turned by, in fractions of its own size.
---@field anchoredPosition engine.Vector2 The pivot's position relative to the anchors' reference point.
---@field anchoredPosition3D engine.Vector3 anchoredPosition with the z position.
---@field sizeDelta engine.Vector2 The size beyond what the anchors span of the parent.
---@field rect engine.Rect The rectangle in the object's own space, its origin at the pivot.
---@field offsetMin engine.Vector2 The lower-left corner relative to the lower-left anchor.
---@field offsetMax engine.Vector2 The upper-right corner relative to the upper-right anchor.
engine.RectTransform = {}

---Makes the rectangle that long along an axis, keeping the anchors and the pivot's place.
---@param axis engine.RectTransform.Axis engine.RectTransform.Axis
---@param size number
function engine.RectTransform:SetSizeWithCurrentAnchors(axis, size) end

---Anchors the rectangle to one edge of the parent, `inset` from it and `size` long across it.
---@param edge engine.RectTransform.Edge engine.RectTransform.Edge
---@param inset number
---@param size number
function engine.RectTransform:SetInsetAndSizeFromParentEdge(edge, inset, size) end

---The rectangle's four corners in its own space, clockwise from the bottom left.
---@return engine.Vector3[]
function engine.RectTransform:GetLocalCorners() end

---The rectangle's four corners in world (canvas) space, clockwise from the bottom left.
---@return engine.Vector3[]
function engine.RectTransform:GetWorldCorners() end
