---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RawImage : engine.Graphic
---@field texture engine.Texture2D The texture the image shows, or nil.
---@field renderTexture engine.RenderTexture A render texture shown instead, or nil.
---@field uvRect engine.Rect The part of the texture shown, in texture coordinates (0, 0, 1, 1 is all of it).
engine.RawImage = {}
