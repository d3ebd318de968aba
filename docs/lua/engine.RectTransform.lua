---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectTransform : engine.Transform
---@field anchorMin engine.Vector2
---@field anchorMax engine.Vector2
---@field pivot engine.Vector2
---@field anchoredPosition engine.Vector2
---@field sizeDelta engine.Vector2
---@field rect engine.Rect
---@field offsetMin engine.Vector2
---@field offsetMax engine.Vector2
engine.RectTransform = {}
