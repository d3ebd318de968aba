---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Sprite : engine.Object
---@field texture engine.Texture2D The texture the sprite shows part of, or nil once it is destroyed.
---@field rect engine.Rect The rectangle in pixels from the texture's lower-left corner.
---@field pivot engine.Vector2 The pivot in pixels from the rectangle's lower-left corner.
---@field border engine.Vector4 Left, bottom, right and top border in pixels (x, y, z, w).
engine.Sprite = {}

---A new sprite showing a rectangle of the texture, owned by the engine; raises an error for a rectangle that is empty or leaves the texture.
---@param texture engine.Texture2D
---@param rect engine.Rect pixels from the texture's lower-left corner
---@param pivot engine.Vector2 relative to the rectangle: (0, 0) lower left, (1, 1) upper right
---@return engine.Sprite
function engine.Sprite.Create(texture, rect, pivot) end

---The same with a border that a sliced image keeps unscaled.
---@param texture engine.Texture2D
---@param rect engine.Rect pixels from the texture's lower-left corner
---@param pivot engine.Vector2 relative to the rectangle: (0, 0) lower left, (1, 1) upper right
---@param border engine.Vector4 left, bottom, right and top, in pixels inside the rectangle
---@return engine.Sprite
function engine.Sprite.CreateWithBorder(texture, rect, pivot, border) end
