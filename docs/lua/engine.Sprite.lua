---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Sprite : engine.Object
---@field texture engine.Texture2D
---@field rect engine.Rect
---@field pivot engine.Vector2
---@field border engine.Vector4
engine.Sprite = {}

---@param texture engine.Texture2D
---@param rect engine.Rect
---@param pivot engine.Vector2
---@return engine.Sprite
function engine.Sprite.Create(texture, rect, pivot) end

---@param texture engine.Texture2D
---@param rect engine.Rect
---@param pivot engine.Vector2
---@param border engine.Vector4
---@return engine.Sprite
function engine.Sprite.CreateWithBorder(texture, rect, pivot, border) end
